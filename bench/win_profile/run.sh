#!/usr/bin/env bash
# Loads a generated 50-camera NodeInfo.mni through our profile engine and through Python's
# configparser in the same run and prints both figures and their ratio.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
bin=$build/bench/win_profile_bench
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$bin" --generate "$tmp/NodeInfo.mni"
"$bin" --file="$tmp/NodeInfo.mni" --benchmark_out="$tmp/ours.json" --benchmark_out_format=json \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true >"$tmp/log" 2>&1 ||
  { cat "$tmp/log"; exit 1; }
python3 - "$tmp/NodeInfo.mni" "$tmp/ours.json" <<'PY'
import configparser, json, os, statistics, sys, time

path, ours_json = sys.argv[1], sys.argv[2]

def load():
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return parser

parser = load()
cameras = sum(1 for s in parser.sections() if s.lower().startswith("caminfo - cam "))
runs = []
for _ in range(7):
    n, start = 0, time.perf_counter()
    while time.perf_counter() - start < 0.2:
        load()
        n += 1
    runs.append((time.perf_counter() - start) / n * 1e3)
python_ms = statistics.median(runs)

def to_ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale

ours = {}
for b in json.load(open(ours_json))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        ours[b["run_name"]] = to_ms(b)

cold = ours["BM_ColdLoad"]
print(f"NodeInfo.mni: {cameras} cameras, {os.path.getsize(path) / 1024:.0f} KB")
print(f"ours   cold load (read + parse):        {cold:8.3f} ms")
print(f"ours   parse only (bytes in memory):    {ours['BM_ParseOnly']:8.3f} ms")
print(f"ours   cached load (file unchanged):    {ours['BM_CachedLoad'] * 1e3:8.3f} us")
print(f"ours   loader, one profile call a key:  {ours['BM_LoaderReadsEveryKey']:8.3f} ms")
print(f"ours   loader, every key from a snapshot:{ours['BM_LoaderOnSnapshot']:8.3f} ms")
print(f"python configparser load:               {python_ms:8.3f} ms")
print(f"ratio  configparser / ours cold load:   {python_ms / cold:8.1f}x")
PY
