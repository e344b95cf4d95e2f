#!/usr/bin/env bash
# Voice codec and H.264 decode throughput: ours (codec_bench) against sox and ffmpeg on the
# same data, measured in this run. Prints our time, the reference's and the ratio (>1: faster).
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
bench=$build/bench/codec_bench
source "$(dirname "$0")/../lib.sh"
bench_workdir

bench_pcm "$work/pcm.raw"
ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm.raw" -c:a g726 -code_size 2 -f g726 "$work/ref.g726"
ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm.raw" -f alaw "$work/ref.alaw"
ffmpeg -v error -f lavfi -i testsrc2=size=704x480:rate=30 -frames:v 600 -pix_fmt yuv420p -c:v libx264 \
  -preset fast -bf 0 -g 30 -b:v 1500k -x264-params aud=1 -f h264 "$work/sd.h264"
ffmpeg -v error -f lavfi -i testsrc2=size=1920x1080:rate=30 -frames:v 240 -pix_fmt yuv420p -c:v libx264 \
  -preset fast -bf 0 -g 30 -b:v 6000k -x264-params aud=1 -f h264 "$work/hd.h264"

export ZPT_BENCH_PCM=$work/pcm.raw ZPT_BENCH_H264_SD=$work/sd.h264 ZPT_BENCH_H264_HD=$work/hd.h264
bench_ours "$bench" "$work/ours.json"

bench_compare <<'CASES'
G711AlawEncode | sox | sox -D -t raw -r 8000 -e signed -b 16 -c 1 {w}/pcm.raw -t raw -e a-law {w}/o.raw
G711AlawDecode | sox | sox -D -t raw -r 8000 -e a-law -c 1 {w}/ref.alaw -t raw -e signed -b 16 {w}/o.raw
G726Encode16 | ffmpeg | ffmpeg -v error -y -f s16le -ar 8000 -ac 1 -i {w}/pcm.raw -c:a g726 -code_size 2 -f g726 {w}/o.g726
G726Decode16 | ffmpeg | ffmpeg -v error -y -f g726 -code_size 2 -i {w}/ref.g726 -f s16le {w}/o.raw
H264Decode/sd/iterations:3 | ffmpeg -threads 1 | ffmpeg -v error -threads 1 -i {w}/sd.h264 -f null -
H264Decode/hd/iterations:3 | ffmpeg -threads 1 | ffmpeg -v error -threads 1 -i {w}/hd.h264 -f null -
CASES
