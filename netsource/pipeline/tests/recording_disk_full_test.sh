#!/usr/bin/env bash
# A 2 MB tmpfs fills up: the recorder reports the full disk (graph event 3, 0x80070070) at once
# and ends, and the partial file and its index are still read. Root: the tmpfs is mounted in a
# private mount namespace of this script.
set -u
bin=$1
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root for the tmpfs"; exit 77; }
if [ -z "${PIPELINE_IN_NS:-}" ]; then
  exec env PIPELINE_IN_NS=1 unshare --mount --propagation private "$0" "$@"
fi
. "$(dirname "$0")/recording_lib.sh"
mkdir -p "$work/disk"
mount -t tmpfs -o size=2m tmpfs "$work/disk" || { echo "FAIL: cannot mount a tmpfs"; exit 1; }
trap 'umount "$work/disk" 2>/dev/null; cleanup' EXIT

start_devsim --video MJPG --width 704 --height 480 --audio A711 --fps 30 --seconds 20
start=$(date +%s.%N)
"$bin/streamprobe" --port "$port" --seconds 4 --record "$work/disk/full.tmp" --record-audio --index \
  >"$work/probe.out" 2>&1 &
probe=$!
pids+=($probe)
# The report comes as soon as the disk is full; streamprobe keeps probing until its time is up.
for _ in $(seq 200); do grep -q '^record_event=' "$work/probe.out" && break; sleep 0.05; done
took=$(awk -v a="$(date +%s.%N)" -v b="$start" 'BEGIN { printf "%.1f", a - b }')
wait $probe
rc=$?
cat "$work/probe.out"
[ "$rc" -eq 7 ] || { echo "FAIL: streamprobe exit $rc, expected 7 (recording failed)"; exit 1; }
grep -q '^record_event=3 param1=0x80070070 param2=0$' "$work/probe.out" ||
  { echo "FAIL: no disk-full event"; exit 1; }
echo "disk full reported after ${took}s"
# Reported while the stream still ran, not at the end of the take.
first=$(grep -n -m1 '^record_event=3' "$work/probe.out" | cut -d: -f1)
last=$(grep -n -m1 '^video_frames=' "$work/probe.out" | cut -d: -f1)
[ "$first" -lt "$last" ] || { echo "FAIL: the full disk was reported late"; exit 1; }
recorded=$(sed -n 's/^recorded_video=\([0-9]*\).*/\1/p' "$work/probe.out")
ls -l "$work/disk"
n=$(frames "$work/disk/full.tmp")
echo "ffprobe counts $n frames in the partial file"
[ "${n:-0}" -gt 10 ] || { echo "FAIL: the partial file is not readable"; exit 1; }
[ "$n" -eq "$recorded" ] || { echo "FAIL: $recorded frames reported written, $n in the file"; exit 1; }
errors=$(ffmpeg -nostdin -v error -i "$work/disk/full.tmp" -f null - 2>&1)
[ -z "$errors" ] || { echo "FAIL: decode errors: $errors"; exit 1; }
isize=$(stat -c %s "$work/disk/full.idx")
count=$(od -An -tu4 -j1 -N4 "$work/disk/full.idx" | tr -d ' ')
echo "index: $isize bytes, frame count $count"
[ $(( (isize - 33) % 17 )) -eq 0 ] || { echo "FAIL: torn index"; exit 1; }
[ "$count" -eq "$n" ] || { echo "FAIL: index counts $count frames, the file holds $n"; exit 1; }
echo PASS
