#!/usr/bin/env bash
# Loading the 50-camera NodeInfo.mni against Python's configparser (target: at least 3x faster),
# and the keeper's listing and ordering of a 5,000-file day folder against find | sort on the
# same folder, its start-up (the same command on an empty folder) taken out (targets: under
# 50 ms, within 2x of find | sort). One run, same files.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
dir=$(mktemp -d /tmp/manager-bench-XXXXXX)
trap 'rm -rf "$dir"' EXIT
out="$dir/result.json"
ZPT_BENCH_DIR="$dir" "$build/bench/manager_bench" --benchmark_out="$out" \
  --benchmark_out_format=json >/dev/null
python3 - "$out" "$dir" <<'PY'
import configparser, json, os, subprocess, sys, time
out, d = sys.argv[1], sys.argv[2]
runs = {b["name"]: b for b in json.load(open(out))["benchmarks"]}
def ms(name):
    b = runs[name]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale

def best(fn, n):
    times = []
    for _ in range(n):
        t = time.perf_counter(); fn(); times.append((time.perf_counter() - t) * 1e3)
    return min(times)

def configparser_load():
    c = configparser.RawConfigParser(strict=False)
    c.read(d + "/NodeInfo.mni")
    for s in c.sections():
        for k, v in c.items(s):
            pass
ours = ms("BM_LoadFiftyCameraNodeInfo")
ref = best(configparser_load, 30)
print(f"load 50-camera NodeInfo.mni: ours {ours:.2f} ms, Python configparser {ref:.2f} ms, "
      f"speed-up {ref / ours:.1f}x (target >= 3x)")

day = d + "/save/2026/12/19"
def find_sort(folder):
    return lambda: subprocess.run(f"find '{folder}' -name '*.avi' | sort > /dev/null", shell=True, check=True)
# The same command on an empty folder is the shell's, find's and sort's start-up: taken out, so
# the reference's figure is its work on the files, as ours (in-process) is.
empty = d + "/save/empty"
os.makedirs(empty, exist_ok=True)
ours = ms("BM_KeeperListAndOrderDayFolder")
ref = best(find_sort(day), 20) - best(find_sort(empty), 20)
print(f"list and order a 5,000-file day folder: keeper {ours:.2f} ms (target < 50 ms), "
      f"find | sort {ref:.2f} ms, ratio {ours / ref:.2f} (target <= 2)")
PY
