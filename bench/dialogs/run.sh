#!/usr/bin/env bash
# The manager dialogs: DoModal to the first paint (target under 100 ms and at most 2x a plain Qt
# dialog of the same controls, offscreen), and the wait box's 8.5 s with 16 views streaming from
# devsim (target 8.5 +-0.1 s), in one run.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
dir=$(mktemp -d /tmp/dialogs-bench-XXXXXX)
trap 'rm -rf "$dir"' EXIT
out="$dir/result.json"
QT_QPA_PLATFORM=offscreen "$build/bench/dialogs_bench" --benchmark_out="$out" --benchmark_out_format=json >/dev/null
python3 - "$out" <<'PY'
import json, sys
runs = {b["name"].split("/")[0]: b for b in json.load(open(sys.argv[1]))["benchmarks"]}
def ms(name):
    b = runs.get(name)
    return None if not b or b.get("error_occurred") else b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
for ours, plain, what in (("PasswordDlg", "PlainPasswordDlg", "password prompt"),
                          ("TalkChannelDlg", "PlainTalkChannelDlg", "talk channel choice (16 cells)")):
    a, b = ms(ours), ms(plain)
    if a is None or b is None:
        print(f"{what}: skipped")
        continue
    print(f"{what}: DoModal to first paint {a:.2f} ms, plain Qt {b:.2f} ms, ratio {a / b:.2f} (target < 100 ms, <= 2)")
PY
python3 "$(dirname "$0")/wait_box_bench.py" "$build/bin" "$dir"
