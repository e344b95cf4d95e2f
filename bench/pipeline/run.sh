#!/usr/bin/env bash
# Recording cost against references measured in the same run:
#  1. instructions (callgrind) and CPU time per frame of the recording path replaying a 4 Mbit/s
#     H.264 AVI, against ffmpeg remuxing the same file to AVI with -c copy, both as a long run less
#     a short one; target ratio <= 1.5;
#  2. 32 recorders at 4 Mbit/s in one process: CPU share of one core (target < 5%) and drops
#     (target 0), next to 32 plain write loops of the same frames. Both include 32 paced producer
#     threads standing in for the session threads; recorder_share is what the recorders add
#     over the plain loops, recorders_own what they add over the producers alone.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
work=$(mktemp -d /dev/shm/pipeline-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
# Two takes of the same stream, 4 s and 12 s: each side's per-frame cost is the long run less the
# short one, over the frames between, so start-up (libraries, reading the input) is taken out of
# both alike.
for secs in 4 12; do
  ffmpeg -nostdin -v error -f lavfi -i testsrc2=size=704x480:rate=25 -t $secs -c:v libx264 -preset veryfast \
    -b:v 4M -maxrate 4M -bufsize 2M -g 25 -bf 0 -pix_fmt yuv420p -f avi "$work/in$secs.avi"
done
frames() {
  ffprobe -v error -count_packets -select_streams v -show_entries stream=nb_read_packets \
    -of default=noprint_wrappers=1:nokey=1 "$1"
}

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
seconds() {  # command...: CPU seconds (user + system) of the best of five runs
  python3 - "$@" <<'PY'
import os, subprocess, sys
best = None
for _ in range(5):
    p = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL)
    _, status, use = os.wait4(p.pid, 0)
    if status != 0:
        sys.exit(f"{sys.argv[1]} failed")
    t = use.ru_utime + use.ru_stime
    best = t if best is None or t < best else best
print(f"{best:.6f}")
PY
}
set -- $(frames "$work/in4.avi") $(frames "$work/in12.avi") \
  $(instructions "$build/bench/pipeline_avi_replay" "$work/in4.avi" "$work/ours4.avi") \
  $(instructions "$build/bench/pipeline_avi_replay" "$work/in12.avi" "$work/ours12.avi") \
  $(instructions ffmpeg -nostdin -v error -i "$work/in4.avi" -map 0:v -c copy -f avi -y "$work/ref4.avi") \
  $(instructions ffmpeg -nostdin -v error -i "$work/in12.avi" -map 0:v -c copy -f avi -y "$work/ref12.avi") \
  $(seconds "$build/bench/pipeline_avi_replay" "$work/in4.avi" "$work/ours4.avi") \
  $(seconds "$build/bench/pipeline_avi_replay" "$work/in12.avi" "$work/ours12.avi") \
  $(seconds ffmpeg -nostdin -v error -i "$work/in4.avi" -map 0:v -c copy -f avi -y "$work/ref4.avi") \
  $(seconds ffmpeg -nostdin -v error -i "$work/in12.avi" -map 0:v -c copy -f avi -y "$work/ref12.avi")
python3 - "$@" <<'PY'
import sys
f4, f12, o4, o12, r4, r12 = (int(v) for v in sys.argv[1:7])
so4, so12, sr4, sr12 = (float(v) for v in sys.argv[7:11])
n = f12 - f4
ours, ref = (o12 - o4) / n, (r12 - r4) / n
tours, tref = (so12 - so4) / n * 1e6, (sr12 - sr4) / n * 1e6
print(f"recording CPU per frame (4 Mbit/s H.264, {f12} less {f4} frames, start-up taken out): recorder path "
      f"{ours:,.0f} instructions ({tours:.1f} us), ffmpeg -c copy to AVI {ref:,.0f} ({tref:.1f} us), "
      f"ratio {ours / ref:.2f} (target <= 1.5)")
PY
cp "$work/in12.avi" "$work/in.avi"
"$build/bench/pipeline_recorders_load" "$work/in.avi" "$work" 32 5
