#!/usr/bin/env bash
# The schedule list's header-click sort with repaint (1,400 rows: under 15 ms; 10,000 rows: at
# most 6x `sort -f` of the same texts), the pie's repaint (at most 2x plain QPainter drawing the
# same shapes), filling the drive picker with 24 tmpfs drives and their space (at most 2x
# `df -P` on them) and the recording options dialog with a hung drive (shown within 2.5 s).
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
dir=$(mktemp -d /tmp/controls-bench-XXXXXX)
trap 'umount -l "$dir"/drive* "$dir"/fuse 2>/dev/null || true; rm -rf "$dir"' EXIT
out="$dir/result.json"
ZPT_BENCH_DIR="$dir" "$build/bench/controls_bench" --benchmark_out="$out" --benchmark_out_format=json >/dev/null
python3 - "$out" "$dir" <<'PY'
import json, subprocess, sys, time
out, d = sys.argv[1], sys.argv[2]
runs = {b["name"]: b for b in json.load(open(out))["benchmarks"]}
def ms(name):
    b = runs.get(name)
    if not b or b.get("error_occurred"):
        return None
    return b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
def best(cmd, n=10):
    t = []
    for _ in range(n):
        s = time.perf_counter(); subprocess.run(cmd, shell=True, check=True); t.append((time.perf_counter() - s) * 1e3)
    return min(t)
small, large = ms("SortList/1400"), ms("SortList/10000")
ref = best(f"sort -f '{d}/names_10000.txt' > /dev/null")
print(f"sort 1,400 rows by a header click, with repaint: {small:.2f} ms (target < 15 ms)")
print(f"sort 10,000 rows: {large:.2f} ms, sort -f {ref:.2f} ms, ratio {large / ref:.2f} (target <= 6)")
pie, raw = ms("Pie"), ms("RawPie")
print(f"pie repaint: {pie * 1000:.1f} us, plain QPainter {raw * 1000:.1f} us, ratio {pie / raw:.2f} (target <= 2)")
fill, df = ms("FillPicker"), ms("DfOnTheDrives")
if fill is None or df is None:
    print("drive picker with 24 tmpfs drives: skipped (needs root)")
else:
    print(f"drive picker with 24 tmpfs drives and their space: {fill:.2f} ms, df -P {df:.2f} ms, ratio {fill / df:.2f} (target <= 2)")
hung = ms("DialogWithHungDrive/iterations:1")
print("dialog with a hung drive: " + ("skipped: " + runs.get("DialogWithHungDrive/iterations:1", {}).get("error_message", "?")
      if hung is None else f"{hung:.0f} ms (target < 2500 ms)"))
PY
