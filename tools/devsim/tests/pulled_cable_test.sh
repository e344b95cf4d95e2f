#!/usr/bin/env bash
# A pulled cable: once nftables drops every packet in the device's namespace, a streaming
# session must fail with a socket error within seconds, not wait for TCP to give up.
set -u
bin=$1
. "$(dirname "$0")/netns_lib.sh"

start_devsim --fps 10 --audio none
ip netns exec "$pc_ns" "$bin/streamprobe" --host 10.77.0.1 --seconds 60 >"$work/probe.out" 2>&1 &
probe=$!
pids+=($probe)
for _ in $(seq 50); do grep -q '^login=ok' "$work/probe.out" && break; sleep 0.1; done
grep -q '^login=ok' "$work/probe.out" || { echo "no login"; cat "$work/probe.out"; exit 1; }
sleep 2

ip netns exec "$dev_ns" nft -f - <<NFT
table inet cable {
  chain in { type filter hook input priority 0; policy drop; }
  chain out { type filter hook output priority 0; policy drop; }
}
NFT
cut=$(date +%s.%N)
wait $probe
rc=$?
took=$(awk -v a="$(date +%s.%N)" -v b="$cut" 'BEGIN { printf "%.1f", a - b }')
cat "$work/probe.out"
echo "exit $rc after ${took}s"
[ "$rc" -eq 4 ] || { echo "FAIL: expected exit 4 (socket error)"; exit 1; }
awk -v t="$took" 'BEGIN { exit !(t < 16) }' || { echo "FAIL: took too long"; exit 1; }
echo PASS
