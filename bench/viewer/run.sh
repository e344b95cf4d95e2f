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

# The screens on 70 s takes as the recorder writes them (704x480, 25 fps: H.264 and MPEG-4 at
# 2 Mbit/s, MJPEG with G.711 sound) against ffmpeg on the same files, and a day of 1,000 takes
# listed against Python (play_compare.py; each line gives its target).
play=$build/bench/viewer_play_bench
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work/takes"
src() { ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=704x480:rate=25 -t 70 "$@"; }
src -c:v libx264 -preset veryfast -b:v 2M -maxrate 2M -bufsize 1M -g 50 -bf 0 -pix_fmt yuv420p -f avi "$work/h264.avi"
src -c:v mpeg4 -vtag DX50 -b:v 2M -g 50 -bf 0 -f avi "$work/mpeg4.avi"
src -c:v mjpeg -q:v 6 -pix_fmt yuvj420p -f avi "$work/mjpeg.avi"
ffmpeg -nostdin -v error -y -f lavfi -i "sine=f=440:d=70:r=8000" -ac 1 -ar 8000 -f mulaw "$work/sound.ulaw"
t=$work/takes
"$play" --make-take "$work/h264.avi" "$t/192.168.1.10-1852-1-20240305_100000-20240305_101000.avi"
"$play" --make-take "$work/h264.avi" "$t/192.168.1.13-1852-4-20240305_100000-20240305_101000.avi"
"$play" --make-take "$work/mpeg4.avi" "$t/192.168.1.11-1852-2-20240305_100000-20240305_101000.avi"
"$play" --make-take "$work/mjpeg.avi" "$t/192.168.1.12-1852-3-20240305_100000-20240305_101000.avi" "$work/sound.ulaw"
"$bench" --make-day "$work/day"
python3 "$here/play_compare.py" "$work" "$play" "$bench"
