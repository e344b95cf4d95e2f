#!/usr/bin/env bash
# Recording cost against references measured in the same run:
#  1. instructions per frame (callgrind) of the recording path replaying a 4 Mbit/s H.264 AVI,
#     against ffmpeg remuxing the same file to AVI with -c copy; target ratio <= 1;
#  2. 32 recorders at 4 Mbit/s in one process: CPU share of one core (target < 5%) and drops
#     (target 0), next to 32 plain write loops of the same frames. Both include 32 paced producer
#     threads standing in for the session threads; recorder_share is what the recorders add
#     over the plain loops, recorders_own what they add over the producers alone.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
work=$(mktemp -d /dev/shm/pipeline-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
ffmpeg -nostdin -v error -f lavfi -i testsrc2=size=704x480:rate=25 -t 12 -c:v libx264 -preset veryfast \
  -b:v 4M -maxrate 4M -bufsize 2M -g 25 -bf 0 -pix_fmt yuv420p -f avi "$work/in.avi"
frames=$(ffprobe -v error -count_packets -select_streams v -show_entries stream=nb_read_packets \
  -of default=noprint_wrappers=1:nokey=1 "$work/in.avi")

instructions() {  # command...: total instructions of every thread, from callgrind's summary
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" "$@" >/dev/null 2>"$work/cg.log"
  local total=0
  for f in "$work"/cg.*[0-9]; do
    n=$(sed -n 's/^summary: *//p;s/^totals: *//p' "$f" | head -1)
    total=$((total + n))
    rm -f "$f"
  done
  echo "$total"
}
ours=$(instructions "$build/bench/pipeline_avi_replay" "$work/in.avi" "$work/ours.avi")
ref=$(instructions ffmpeg -nostdin -v error -i "$work/in.avi" -map 0:v -c copy -f avi -y "$work/ref.avi")
python3 - "$ours" "$ref" "$frames" <<'PY'
import sys
ours, ref, frames = (int(v) for v in sys.argv[1:])
print(f"recording CPU per frame ({frames} frames of 4 Mbit/s H.264): recorder path {ours / frames:,.0f} "
      f"instructions, ffmpeg -c copy to AVI {ref / frames:,.0f}, ratio {ours / ref:.2f} (target <= 1)")
PY
"$build/bench/pipeline_recorders_load" "$work/in.avi" "$work" 32 5
