# Shared by the namespace tests: two namespaces joined by a veth pair, device at 10.77.0.1,
# PC at 10.77.0.2. Names carry the pid so parallel runs never meet; cleanup on exit.
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: needs root for network namespaces"
  exit 77
fi
id=$$
dev_ns=zptdev$id
pc_ns=zptpc$id
work=$(mktemp -d /tmp/zpt-netns-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  ip netns del "$dev_ns" 2>/dev/null
  ip netns del "$pc_ns" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
command -v nft >/dev/null || { echo "SKIP: no nft"; exit 77; }
if ! ip netns add "$dev_ns" 2>/dev/null; then
  echo "SKIP: cannot create network namespaces here"
  exit 77
fi
ip netns add "$pc_ns" || exit 1
# Made inside the namespaces: the machine's own interface list never sees the pair.
ip -n "$dev_ns" link add "va$id" type veth peer name "vb$id" netns "$pc_ns" || exit 1
ip -n "$dev_ns" addr add 10.77.0.1/24 dev "va$id"
ip -n "$pc_ns" addr add 10.77.0.2/24 dev "vb$id"
for ns in "$dev_ns" "$pc_ns"; do ip -n "$ns" link set lo up; done
ip -n "$dev_ns" link set "va$id" up
ip -n "$pc_ns" link set "vb$id" up

# start_devsim ARGS...: devsim in the device namespace on port 1852; waits until it listens.
start_devsim() {
  ip netns exec "$dev_ns" "$bin/devsim" --bind 10.77.0.1 --port 1852 "$@" >"$work/devsim.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do
    grep -q '^port=' "$work/devsim.out" && return 0
    sleep 0.1
  done
  echo "devsim did not start"; cat "$work/devsim.out"; exit 1
}
