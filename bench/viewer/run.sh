#!/usr/bin/env bash
# Viewer core: our G.726 and A-law decoding and the event-index rebuild, against ffmpeg decoding
# the same audio and ffprobe listing the same recording's packets, measured in this run.
# Prints our time, the reference's and the ratio (>1: ours is faster).
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
bench=$build/bench/viewer_bench
source "$(dirname "$0")/../lib.sh"
bench_workdir

bench_pcm "$work/pcm.raw"
ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm.raw" -c:a g726le -code_size 2 -f g726le "$work/ref.g726"
ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm.raw" -f alaw "$work/ref.alaw"
"$bench" --make-recording "$work/rec.avi"

export ZPT_BENCH_G726=$work/ref.g726 ZPT_BENCH_ALAW=$work/ref.alaw ZPT_BENCH_AVI=$work/rec.avi
bench_ours "$bench" "$work/ours.json"

bench_compare <<'CASES'
G726Decode16 | ffmpeg | ffmpeg -v error -y -f g726le -code_size 2 -i {w}/ref.g726 -f s16le {w}/o.raw
G711AlawDecode | ffmpeg | ffmpeg -v error -y -f alaw -ar 8000 -ac 1 -i {w}/ref.alaw -f s16le {w}/o.raw
IndexRebuild/iterations:5 | ffprobe packets | ffprobe -v quiet -show_packets -of csv {w}/rec.avi > /dev/null
CASES
