#!/usr/bin/env bash
# A recorder killed in the middle of a take (no clean-up at all) leaves a file that ffprobe
# reads: the header area is valid from the start and chunks go out whole.
set -u
bin=$1
. "$(dirname "$0")/recording_lib.sh"

start_devsim --video H264 --audio G726 --fps 15 --seconds 20
"$bin/streamprobe" --port "$port" --seconds 20 --record "$work/take.tmp" --record-audio --index \
  >"$work/probe.out" 2>&1 &
probe=$!
pids+=($probe)
for _ in $(seq 100); do
  [ "$(stat -c %s "$work/take.tmp" 2>/dev/null || echo 0)" -gt 100000 ] && break
  sleep 0.05
done
kill -KILL $probe
wait $probe 2>/dev/null
size=$(stat -c %s "$work/take.tmp")
n=$(frames "$work/take.tmp")
echo "killed at $size bytes; ffprobe counts $n frames"
[ "$size" -gt 100000 ] || { echo "FAIL: the take did not grow"; exit 1; }
[ "${n:-0}" -gt 10 ] || { echo "FAIL: ffprobe cannot read the take"; exit 1; }
errors=$(ffmpeg -nostdin -v error -i "$work/take.tmp" -map 0:v -f null - 2>&1)
[ -z "$errors" ] || { echo "FAIL: video decode errors: $errors"; exit 1; }
# The index of an unclosed take holds its header (frame count 0) and whole records only.
isize=$(stat -c %s "$work/take.idx")
[ $(( (isize - 33) % 17 )) -eq 0 ] || { echo "FAIL: torn index ($isize bytes)"; exit 1; }
echo PASS
