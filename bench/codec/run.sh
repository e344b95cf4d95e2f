#!/usr/bin/env bash
# Voice codec and H.264 decode cost: ours (codec_bench --run, a whole process reading and
# writing files) against sox and ffmpeg doing the same, each timed on a short and a long input
# with the difference taken, so start-up counts for neither side. Prints CPU seconds and the
# ratio (>1: ours is faster).
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
bench=$build/bench/codec_bench
source "$(dirname "$0")/../lib.sh"
bench_workdir

for size in short long; do
  if [ $size = short ]; then secs=120 sd=150 hd=60; else secs=1200 sd=600 hd=240; fi
  bench_pcm "$work/pcm-$size.raw" $secs
  ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm-$size.raw" -c:a g726 -code_size 2 -f g726 "$work/ref-$size.g726"
  ffmpeg -v error -f s16le -ar 8000 -ac 1 -i "$work/pcm-$size.raw" -f alaw "$work/ref-$size.alaw"
  ffmpeg -v error -f lavfi -i testsrc2=size=704x480:rate=30 -frames:v $sd -pix_fmt yuv420p -c:v libx264 \
    -preset fast -bf 0 -g 30 -b:v 1500k -x264-params aud=1 -f h264 "$work/sd-$size.h264"
  ffmpeg -v error -f lavfi -i testsrc2=size=1920x1080:rate=30 -frames:v $hd -pix_fmt yuv420p -c:v libx264 \
    -preset fast -bf 0 -g 30 -b:v 6000k -x264-params aud=1 -f h264 "$work/hd-$size.h264"
done

bench_compare_processes <<CASES
G711AlawEncode | $bench --run G711AlawEncode {w}/pcm-{size}.raw {w}/o.raw | sox | sox -D -t raw -r 8000 -e signed -b 16 -c 1 {w}/pcm-{size}.raw -t raw -e a-law {w}/o.raw
G711AlawDecode | $bench --run G711AlawDecode {w}/ref-{size}.alaw {w}/o.raw | sox | sox -D -t raw -r 8000 -e a-law -c 1 {w}/ref-{size}.alaw -t raw -e signed -b 16 {w}/o.raw
G726Encode16 | $bench --run G726Encode16 {w}/pcm-{size}.raw {w}/o.g726 | ffmpeg | ffmpeg -v error -y -f s16le -ar 8000 -ac 1 -i {w}/pcm-{size}.raw -c:a g726 -code_size 2 -f g726 {w}/o.g726
G726Decode16 | $bench --run G726Decode16 {w}/ref-{size}.g726 {w}/o.raw | ffmpeg | ffmpeg -v error -y -f g726 -code_size 2 -i {w}/ref-{size}.g726 -f s16le {w}/o.raw
H264Decode/sd | $bench --run H264Decode {w}/sd-{size}.h264 /dev/null | ffmpeg -threads 1 | ffmpeg -v error -threads 1 -i {w}/sd-{size}.h264 -f null -
H264Decode/hd | $bench --run H264Decode {w}/hd-{size}.h264 /dev/null | ffmpeg -threads 1 | ffmpeg -v error -threads 1 -i {w}/hd-{size}.h264 -f null -
CASES
