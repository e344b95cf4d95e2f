#!/usr/bin/env bash
# Viewer core: our G.726 and A-law decoding and the event-index rebuild (viewer_bench --run, a
# whole process) against ffmpeg decoding the same audio and ffprobe listing the same
# recording's packets, each timed on a short and a long input with the difference taken, so
# start-up counts for neither side. Prints CPU seconds and the ratio (>1: ours is faster).
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
bench=$build/bench/viewer_bench
source "$(dirname "$0")/../lib.sh"
bench_workdir

for size in short long; do
  if [ $size = short ]; then secs=120 frames=900; else secs=1200 frames=9000; fi
  bench_pcm "$work/pcm-$size.raw" $secs
  ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm-$size.raw" -c:a g726le -code_size 2 -f g726le "$work/ref-$size.g726"
  ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm-$size.raw" -f alaw "$work/ref-$size.alaw"
  "$bench" --make-recording "$work/rec-$size.avi" $frames
done

bench_compare_processes <<CASES
G726Decode16 | $bench --run G726Decode16 {w}/ref-{size}.g726 {w}/o.raw | ffmpeg | ffmpeg -v error -y -f g726le -code_size 2 -i {w}/ref-{size}.g726 -f s16le {w}/o.raw
G711AlawDecode | $bench --run G711AlawDecode {w}/ref-{size}.alaw {w}/o.raw | ffmpeg | ffmpeg -v error -y -f alaw -ar 8000 -ac 1 -i {w}/ref-{size}.alaw -f s16le {w}/o.raw
IndexRebuild | $bench --run IndexRebuild {w}/rec-{size}.avi - | ffprobe packets | ffprobe -v quiet -show_packets -of csv {w}/rec-{size}.avi
CASES
