# Shared by the recording scripts: a work folder, a device simulator on a free port, clean-up.
work=$(mktemp -d /tmp/pipeline-rec-XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# start_devsim ARGS...: sets port
start_devsim() {
  "$bin/devsim" --port 0 "$@" >"$work/devsim.out" 2>&1 &
  pids+=($!)
  port=""
  for _ in $(seq 100); do
    port=$(sed -n 's/^port=//p' "$work/devsim.out")
    [ -n "$port" ] && break
    sleep 0.05
  done
  [ -n "$port" ] || { echo "devsim did not start"; cat "$work/devsim.out"; exit 1; }
}

# frames FILE: the video frames ffprobe counts
frames() {
  ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames \
    -of default=noprint_wrappers=1:nokey=1 "$1"
}
