#!/usr/bin/env bash
# Keep-alives as a capture sees them: "ACK_" from the PC every three to four seconds.
set -u
bin=$1
. "$(dirname "$0")/netns_lib.sh"
command -v tshark >/dev/null || { echo "SKIP: no tshark"; exit 77; }

start_devsim --fps 5 --audio none --max-frames 5
ip netns exec "$pc_ns" tshark -q -i "vb$id" -f "tcp dst port 1852" -w "$work/cap.pcap" >/dev/null 2>&1 &
pids+=($!)
sleep 1.5
ip netns exec "$pc_ns" "$bin/streamprobe" --host 10.77.0.1 --seconds 14 >"$work/probe.out" 2>&1
rc=$?
sleep 1
kill "${pids[-1]}"; wait "${pids[-1]}" 2>/dev/null
cat "$work/probe.out"
[ "$rc" -eq 0 ] || { echo "FAIL: probe exit $rc"; exit 1; }
# Times of the TCP segments that carry an "ACK_" control message (43 54 52 4c ... 41 43 4b 5f).
tshark -r "$work/cap.pcap" -Y 'tcp.payload contains 41:43:4b:5f' -T fields -e frame.time_relative \
  >"$work/times.txt" 2>/dev/null
cat "$work/times.txt"
n=$(wc -l <"$work/times.txt")
[ "$n" -ge 3 ] || { echo "FAIL: only $n keep-alives"; exit 1; }
# Skip the first (sent right after the login); the rest come 3 to 4 s apart (5 s allows a
# loaded machine).
awk 'NR > 1 { if (prev != "") { d = $1 - prev; if (d < 2.9 || d > 5.0) bad = 1; print "gap", d } }
     { prev = $1 } END { exit bad }' "$work/times.txt" || { echo "FAIL: keep-alive gap"; exit 1; }
echo PASS
