#!/usr/bin/env bash
# The management tool's speed, each against a reference measured in the same run (root: the
# device bed's namespaces):
# 1. A 32 MiB upload to a device's FTP server: FtpPutFile against curl -T. Target ratio <= 1.1.
# 2. Shell login plus "cat /usr/version" on a device (busybox telnetd): our client against a
#    raw-socket Python client. Targets: ratio <= 1.2 and under 0.5 s.
# 3. 200 devices in one 500 ms discovery pass: mqtjob against topqscan. Target: as many.
# 4. A waiting job (a device that never comes back): the job tool's CPU. Target: under 1 %.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
here=$(cd "$(dirname "$0")" && pwd)
bin=$build/bin
if [ "$(id -u)" != 0 ]; then
  echo "management: skipped (the device bed needs root)"
  exit 0
fi
work=$(mktemp -d /tmp/mqt-bench-XXXXXX)
bedpid=""
stop_bed() { [ -n "$bedpid" ] && kill -TERM "$bedpid" 2>/dev/null && wait "$bedpid" 2>/dev/null; bedpid=""; }
trap 'stop_bed; rm -rf "$work"' EXIT

start_bed() {  # options...
  stop_bed
  rm -rf "$work/bed" && mkdir -p "$work/bed"
  "$bin/mqtbed" --dir "$work/bed" "$@" >"$work/bed.out" 2>&1 &
  bedpid=$!
  for _ in $(seq 1800); do grep -qx ready "$work/bed.out" && break; sleep 0.1; done
  grep -qx ready "$work/bed.out" || { echo "the bed did not start"; cat "$work/bed.out"; exit 1; }
  pc=$(sed -n 's/^pc ns=\([^ ]*\).*/\1/p' "$work/bed.out")
}
in_pc() { ip netns exec "$pc" "$@"; }

start_bed --devices 1 --platform TUVA --tmp-size 80m
head -c $((32 * 1024 * 1024)) /dev/urandom >"$work/big.bin"
ours=1e9 ref=1e9
for _ in 1 2 3; do
  s=$(in_pc "$build/bench/mqt_bench" upload 10.210.1.10 21 "$work/big.bin" | sed -n 's/seconds=//p')
  ours=$(python3 -c "print(min($ours, $s))")
  t0=$(date +%s.%N)
  in_pc curl -s -T "$work/big.bin" --ftp-port - --disable-eprt "ftp://root:wasp@10.210.1.10/%2Ftmp/ref.bin"
  t1=$(date +%s.%N)
  ref=$(python3 -c "print(min($ref, $t1 - $t0))")
done
python3 -c "o,r=$ours,$ref; print(f'32 MiB upload: FtpPutFile {o:.3f} s, curl -T {r:.3f} s, ratio {o/r:.2f} (target <= 1.1)')"

o=$(in_pc "$build/bench/mqt_bench" login 10.210.1.10 '~ $' 5 | sed -n 's/seconds=//p')
r=$(in_pc /usr/bin/python3 "$here/raw_login.py" 10.210.1.10 '~ $' 5 | sed -n 's/seconds=//p')
python3 -c "o,r=$o,$r; print(f'login + cat /usr/version: ours {o:.3f} s, raw Python {r:.3f} s, ratio {o/r:.2f} (target <= 1.2, < 0.5 s)')"

start_bed --devices 200 --platform KIRVAN --only-discovery
t0=$(date +%s.%N)
ours=$(in_pc "$bin/mqtjob" --discover | grep -c '^device ')
t1=$(date +%s.%N)
ref=$(in_pc "$bin/topqscan" --seconds 2 | grep -c '^mac=')
echo "discovery of 200 devices: mqtjob found $ours (one pass first, $(python3 -c "print(f'{$t1-$t0:.2f}')") s in all), topqscan found $ref (target: as many)"

start_bed --devices 1 --platform KIRVAN --no-return --boot-delay 1
"$bin/mqtbed-package" --out "$work/fw.bin"
in_pc "$bin/mqtjob" --update --package "$work/fw.bin" --type KIRVAN --limit 40 >"$work/job.out" 2>&1 &
job=$!
sleep 14  # past the command phase: only the wait is left
jpid=$job  # ip netns exec runs mqtjob in its own process
read -r u1 s1 < <(awk '{print $14, $15}' "/proc/$jpid/stat")
sleep 16
read -r u2 s2 < <(awk '{print $14, $15}' "/proc/$jpid/stat")
hz=$(getconf CLK_TCK)
python3 -c "c=($u2+$s2-$u1-$s1)/$hz; print(f'waiting job: {c:.3f} s of CPU in 16 s = {100*c/16:.2f} % of a core (target < 1 %)')"
wait "$job" || true
