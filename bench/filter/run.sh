#!/usr/bin/env bash
# The filter's decoding CPU per channel against `ffmpeg -threads 1 ... -pix_fmt yuyv422 -f null -`
# on the same 704x480 H.264 stream (whole processes, start-up taken out), and 16 channels in one
# process at 25 fps; then the whole filter in graphs: latency from the socket to the video pin
# (the filter's own work without the pin's pacing, and with it) and resident memory per filter.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Two streams of the same picture sequence, 100 and 500 frames: each side's figure is the long
# run's CPU less the short run's, both whole processes, so start-up counts for neither.
for n in 100 500; do
  ffmpeg -nostdin -v error -y -f lavfi -i "testsrc2=size=704x480:rate=25" -frames:v $n \
    -c:v libx264 -preset veryfast -bf 0 -pix_fmt yuv420p "$work/704x480-$n.h264"
done
file="$work/704x480-500.h264"
cpu_of() { /usr/bin/time -f "%U %S" "$@" 2>&1 >/dev/null | tail -1 | awk '{ print $1 + $2 }'; }
best_of() {  # command...: the least CPU seconds of three runs
  local best="" t
  for _ in 1 2 3; do
    t=$(cpu_of "$@")
    best=$(awk -v a="$t" -v b="$best" 'BEGIN { print (b == "" || a < b) ? a : b }')
  done
  echo "$best"
}
ours=$(awk -v l="$(best_of "$build/bench/filter_decode_bench" "$work/704x480-500.h264" 704 480 1 25)" \
           -v s="$(best_of "$build/bench/filter_decode_bench" "$work/704x480-100.h264" 704 480 1 25)" 'BEGIN { print l - s }')
ref=$(awk -v l="$(best_of ffmpeg -nostdin -v error -threads 1 -i "$work/704x480-500.h264" -pix_fmt yuyv422 -f null -)" \
          -v s="$(best_of ffmpeg -nostdin -v error -threads 1 -i "$work/704x480-100.h264" -pix_fmt yuyv422 -f null -)" 'BEGIN { print l - s }')
awk -v o="$ours" -v r="$ref" 'BEGIN {
  printf "decode 704x480 h264 -> yuy2, 400 frames (500 less 100): filter %.3f cpu s   ffmpeg -threads 1 %.3f cpu s   ratio %.3f (target <= 1.1)\n", o, r, o / r }'
"$build/bench/filter_decode_bench" "$file" 704 480 16 25 |
  sed 's/^/16 channels: /; s/$/   (target: lost=0, cores < 2.5)/'

# The whole filter in media graphs, against one devsim per channel on loopback.
export ZPT_PROGRAM_DIR="$build/bin" ZPT_REGISTRY_FILE="$work/registry"
# The filter's own work apart from the pin's pacing, then as the viewer sees it, paced.
"$build/bench/filter_latency_bench" --channels 16 --seconds 20 --width 704 --height 480 --fps 25 --no-pacing
"$build/bench/filter_latency_bench" --channels 16 --seconds 20 --width 704 --height 480 --fps 25
"$build/bench/filter_latency_bench" --channels 1 --seconds 10 --width 704 --height 480 --fps 25
"$build/bench/filter_memory_bench" idle --channels 16
"$build/bench/filter_memory_bench" streaming --channels 16
"$build/bench/filter_memory_bench" streaming --channels 16 --bitrate 4000 --stall 3
