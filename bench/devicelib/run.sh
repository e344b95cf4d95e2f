#!/usr/bin/env bash
# Device library benchmarks, each against its reference measured in the same run:
#   the JSON syntax checker vs Python's json.loads on the same 16 MiB document (target >= 2x);
#   local-message round trips vs raw sendto/recvfrom of the same bytes (target within 10%).
set -euo pipefail
build=${ZPT_BUILD_DIR:?ZPT_BUILD_DIR must name an optimised build}
bin=$(find "$build" -type f -name devicelib_bench -perm -u+x | head -1)
[ -n "$bin" ] || { echo "devicelib_bench not built in $build"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DEVICELIB_BENCH_JSON="$work/doc.json" "$bin" --benchmark_format=json --benchmark_out="$work/ours.json" \
  --benchmark_out_format=json >/dev/null
/usr/bin/python3 - "$work/doc.json" "$work/ours.json" <<'PY'
import json, sys, time
doc = open(sys.argv[1], 'rb').read()
ours = {b['name'].split('/')[0]: b for b in json.load(open(sys.argv[2]))['benchmarks']}
best = None
for _ in range(5):
    t = time.perf_counter(); json.loads(doc); dt = time.perf_counter() - t
    best = dt if best is None else min(best, dt)
py_mbs = len(doc) / best / 1e6
chk_mbs = ours['BM_JsonCheck']['bytes_per_second'] / 1e6
print(f"JSON check, {len(doc)/1e6:.1f} MB document: ours {chk_mbs:.0f} MB/s, Python json.loads {py_mbs:.0f} MB/s, "
      f"ratio {chk_mbs/py_mbs:.2f}x (target >= 2x)")
msg = ours['BM_LocalMessageRoundTrip']['real_time']
raw = ours['BM_RawUdpRoundTrip']['real_time']
unit = ours['BM_RawUdpRoundTrip']['time_unit']
print(f"Local message round trip (1 KiB): ours {msg:.2f} {unit}, raw sendto/recvfrom {raw:.2f} {unit}, "
      f"ratio {msg/raw:.3f} (target <= 1.10)")
PY
