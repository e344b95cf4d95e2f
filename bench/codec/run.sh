#!/usr/bin/env bash
# Voice codec and H.264 decode throughput: ours (codec_bench) against sox and ffmpeg on the
# same data, measured in this run. Prints our time, the reference's and the ratio (>1: faster).
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
bench=$build/bench/codec_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "preparing data in $work"
# 20 minutes of 8 kHz speech-band noise and tones, 16-bit mono.
ffmpeg -v error -f lavfi -i "anoisesrc=d=1200:c=pink:r=8000:a=0.3" -f lavfi -i "sine=f=440:d=1200:r=8000" \
  -filter_complex amix=inputs=2 -ac 1 -ar 8000 -f s16le -acodec pcm_s16le "$work/pcm.raw"
ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm.raw" -c:a g726 -code_size 2 -f g726 "$work/ref.g726"
ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm.raw" -f alaw "$work/ref.alaw"
ffmpeg -v error -f lavfi -i testsrc2=size=704x480:rate=30 -frames:v 600 -pix_fmt yuv420p -c:v libx264 \
  -preset fast -bf 0 -g 30 -b:v 1500k -x264-params aud=1 -f h264 "$work/sd.h264"
ffmpeg -v error -f lavfi -i testsrc2=size=1920x1080:rate=30 -frames:v 240 -pix_fmt yuv420p -c:v libx264 \
  -preset fast -bf 0 -g 30 -b:v 6000k -x264-params aud=1 -f h264 "$work/hd.h264"

export ZPT_BENCH_PCM=$work/pcm.raw ZPT_BENCH_H264_SD=$work/sd.h264 ZPT_BENCH_H264_HD=$work/hd.h264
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
    "G711AlawEncode": ("sox -D -t raw -r 8000 -e signed -b 16 -c 1 {w}/pcm.raw -t raw -e a-law {w}/o.raw", "sox"),
    "G711AlawDecode": ("sox -D -t raw -r 8000 -e a-law -c 1 {w}/ref.alaw -t raw -e signed -b 16 {w}/o.raw", "sox"),
    "G726Encode16": ("ffmpeg -v error -y -f s16le -ar 8000 -ac 1 -i {w}/pcm.raw -c:a g726 -code_size 2 -f g726 {w}/o.g726", "ffmpeg"),
    "G726Decode16": ("ffmpeg -v error -y -f g726 -code_size 2 -i {w}/ref.g726 -f s16le {w}/o.raw", "ffmpeg"),
    "H264Decode/sd/iterations:3": ("ffmpeg -v error -threads 1 -i {w}/sd.h264 -f null -", "ffmpeg -threads 1"),
    "H264Decode/hd/iterations:3": ("ffmpeg -v error -threads 1 -i {w}/hd.h264 -f null -", "ffmpeg -threads 1"),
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
