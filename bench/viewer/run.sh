#!/usr/bin/env bash
# Viewer core: our G.726 and A-law decoding and the event-index rebuild, against ffmpeg decoding
# the same audio and ffprobe listing the same recording's packets, measured in this run.
# Prints our time, the reference's and the ratio (>1: ours is faster).
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
bench=$build/bench/viewer_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "preparing data in $work"
ffmpeg -v error -f lavfi -i "anoisesrc=d=1200:c=pink:r=8000:a=0.3" -f lavfi -i "sine=f=440:d=1200:r=8000" \
  -filter_complex amix=inputs=2 -ac 1 -ar 8000 -f s16le -acodec pcm_s16le "$work/pcm.raw"
ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm.raw" -c:a g726le -code_size 2 -f g726le "$work/ref.g726"
ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm.raw" -f alaw "$work/ref.alaw"
"$bench" --make-recording "$work/rec.avi"

export ZPT_BENCH_G726=$work/ref.g726 ZPT_BENCH_ALAW=$work/ref.alaw ZPT_BENCH_AVI=$work/rec.avi
"$bench" --benchmark_format=json --benchmark_out="$work/ours.json" --benchmark_out_format=json >/dev/null

python3 - "$work" <<'PY'
import json, subprocess, sys, time
work = sys.argv[1]
ours = {b["name"]: b["real_time"] / 1000.0 for b in json.load(open(f"{work}/ours.json"))["benchmarks"]
        if b.get("run_type", "iteration") == "iteration"}

def best(cmd, runs=3):
    t = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(cmd, shell=True, check=True)
        t.append(time.perf_counter() - start)
    return min(t)

w = work
refs = {
    "G726Decode16": ("ffmpeg -v error -y -f g726le -code_size 2 -i {w}/ref.g726 -f s16le {w}/o.raw", "ffmpeg"),
    "G711AlawDecode": ("ffmpeg -v error -y -f alaw -ar 8000 -ac 1 -i {w}/ref.alaw -f s16le {w}/o.raw", "ffmpeg"),
    "IndexRebuild/iterations:5": ("ffprobe -v quiet -show_packets -of csv {w}/rec.avi > /dev/null", "ffprobe packets"),
}
print(f"{'case':30} {'ours s':>9} {'reference':>18} {'ref s':>9} {'ratio':>7}")
for name, (cmd, who) in refs.items():
    if name not in ours:
        print(f"{name:30} missing from our run")
        continue
    ref = best(cmd.format(w=w))
    print(f"{name:30} {ours[name]:9.3f} {who:>18} {ref:9.3f} {ref / ours[name]:7.2f}")
print("ratio = reference time / our time on the same data (above 1: ours is faster)")
PY
