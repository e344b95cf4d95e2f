#!/usr/bin/env bash
# 1. Package-check CRC-32 throughput on one 64 MiB file: filencrc32 against Python's zlib.crc32
#    (reading the same file), same run. Target ratio >= 0.9.
# 2. Peak memory of xupgrade installing an 8 MiB package (in the test sandbox, root only), against
#    the same binary printing its banner. Target: under 2 MiB above it.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
top=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/devicetool-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
head -c $((64 * 1024 * 1024)) /dev/urandom >"$work/data.bin"
out="$work/bench.json"
MQT_BENCH_FILE="$work/data.bin" "$build/bench/devicetool_bench" --benchmark_out="$out" --benchmark_out_format=json >/dev/null
python3 - "$out" "$work/data.bin" <<'PY'
import json, sys, time, zlib
ours = json.load(open(sys.argv[1]))["benchmarks"][0]["bytes_per_second"] / 1e6
path = sys.argv[2]
best = None
for _ in range(5):
    t = time.perf_counter()
    with open(path, "rb") as f:
        crc = zlib.crc32(f.read())
    d = time.perf_counter() - t
    best = d if best is None or d < best else best
size = len(open(path, "rb").read())
ref = size / best / 1e6
print(f"package CRC-32: filencrc32 {ours:.0f} MB/s, Python zlib.crc32 {ref:.0f} MB/s, ratio {ours / ref:.2f} (target >= 0.9)")
PY

tool="$build/bin/mqttool-kirvan"
if [ "$(id -u)" != 0 ] || ! unshare --mount --pid --net --fork --mount-proc true 2>/dev/null; then
  echo "xupgrade peak memory: skipped (needs root for the sandbox)"
  exit 0
fi
root="$work/root"
mkdir -p "$root/tmp" "$root/dev/sim" "$root/etc/network" "$work/img/etc"
head -c 1500000 /dev/urandom >"$work/img/kernel.bin"
mkimage -A arm -O linux -T kernel -C none -a 0 -e 0 -n bench -d "$work/img/kernel.bin" "$work/img/uImage" >/dev/null
echo "ip=10.0.0.1" >"$work/img/etc/network.conf"
mkfs.jffs2 -l -e 0x10000 -d "$work/img/etc" -o "$work/img/etc.jffs2"
k=$(stat -c %s "$work/img/uImage"); j=$(stat -c %s "$work/img/etc.jffs2")
m=$((8 * 1024 * 1024 - 20 - k - j))
head -c "$m" /dev/urandom >"$work/img/middle.bin"
python3 - "$work/img" "$root/tmp/flash3" "$k" "$m" "$j" <<'PY'
import struct, sys
d, out, k, m, j = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:])
with open(out, "wb") as f:
    f.write(b"MQTV" + struct.pack("<IIII", 1, k, m, j))
    for n in ("uImage", "middle.bin", "etc.jffs2"):
        f.write(open(f"{d}/{n}", "rb").read())
PY
for i in 0 1 2 3; do
  size=$(( i == 2 ? 0x800000 : 0x200000 ))
  head -c "$size" /dev/zero | tr '\0' '\377' >"$root/dev/sim/mtd$i"
  echo "nor /dev/mtd$i $root/dev/sim/mtd$i $size 0x10000" >>"$root/dev/sim/flash.conf"
done
: >"$root/dev/sim/watchdog.log"; : >"$root/dev/sim/commands.log"
timefile="$work/time.txt"
MQT_HOST_PIDNS=$(readlink /proc/self/ns/pid) unshare --mount --pid --net --fork --mount-proc \
  bash "$top/device/tool/tests/sandbox.sh" "$root" -- /usr/bin/time time -v -o "$timefile" \
  "$build/device-tool/mqttool-kirvan/xupgrade"
grep -q "Upgrade complete." "$root/result/out" || { echo "xupgrade did not complete:"; cat "$root/result/out"; exit 1; }
peak=$(awk -F: '/Maximum resident/ {print $2+0}' "$timefile")
/usr/bin/time -v -o "$timefile" "$tool" >/dev/null
base=$(awk -F: '/Maximum resident/ {print $2+0}' "$timefile")
echo "xupgrade peak memory with an 8 MiB package: ${peak} KiB, banner only ${base} KiB, difference $((peak - base)) KiB (target < 2048 KiB)"
