#!/usr/bin/env bash
# Session receive throughput vs a plain recv loop (same bytes, same run), and session CPU for a
# 4 Mbit/s stream. Targets: throughput ratio >= 0.8, CPU < 2% of a core.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
out=$(mktemp /tmp/netlib-bench-XXXXXX.json)
trap 'rm -f "$out"' EXIT
"$build/bench/netlib_bench" --benchmark_out="$out" --benchmark_out_format=json >/dev/null
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
ours = runs["BM_SessionReceive"]["bytes_per_second"] / 1e6
ref = runs["BM_PlainRecv"]["bytes_per_second"] / 1e6
print(f"receive throughput on loopback: session {ours:.0f} MB/s, plain recv loop {ref:.0f} MB/s, "
      f"ratio {ours / ref:.2f} (target >= 0.8)")
cpu = runs["BM_SessionCpu4Mbit"]["cpu_percent"]
cpu_ref = runs["BM_PlainCpu4Mbit"]["cpu_percent"]
print(f"CPU for a 4 Mbit/s stream: session {cpu:.2f}% of a core, plain recv loop {cpu_ref:.2f}%, "
      f"ratio {cpu / cpu_ref if cpu_ref else float('inf'):.2f} (target: session < 2%)")
PY
