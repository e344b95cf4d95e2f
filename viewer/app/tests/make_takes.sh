#!/usr/bin/env bash
# Records the takes the driver tests play: devsim -> streamprobe --record --index --record-audio,
# every coding and sound, all at once. make_takes.sh BIN_DIR OUT_DIR
set -euo pipefail
bin=$1
out=$2
rm -rf "$out"
mkdir -p "$out"
pids=()

# take NAME SECONDS VIDEO AUDIO|none [extra devsim options]
take() {
  local name=$1 seconds=$2 video=$3 audio=$4
  shift 4
  (
    local sim=("$bin/devsim" --port 0 --video "$video" --fps 25 --motion-every 1 "$@")
    local probeAudio=(--audio --record-audio)
    if [ "$audio" = none ]; then probeAudio=(); else sim+=(--audio "$audio"); fi
    "${sim[@]}" > "$out/$name.devsim" 2>&1 &
    local dev=$!
    local port=""
    for _ in $(seq 100); do
      port=$(grep -m1 -o 'port=[0-9]*' "$out/$name.devsim" | cut -d= -f2 || true)
      [ -n "$port" ] && break
      sleep 0.05
    done
    "$bin/streamprobe" --port "$port" --seconds "$seconds" --record "$out/$name.avi" --index "${probeAudio[@]}" \
      > "$out/$name.probe" 2>&1 || true
    kill "$dev" 2>/dev/null || true
    wait "$dev" 2>/dev/null || true
  ) &
  pids+=($!)
}

take h264_g726 4 H264 G726
take h264f_a711 4 H264F A711
take mjpg_u711 4 MJPG U711
take dx50_mpcm 4 DX50 MPCM
take mp4s_ipcm 4 MP4S IPCM
take mpg1_none 4 MPG1 none
take mpg2_a711 4 MPG2 A711
take h263_g726 4 H263 G726
take long_h264 12 H264 A711
take long_mp4s 12 MP4S U711

# A take whose recorder is killed: no index in the file, sizes never written.
(
  "$bin/devsim" --port 0 --video H264 --audio A711 --fps 25 --motion-every 1 > "$out/killed.devsim" 2>&1 &
  dev=$!
  port=""
  for _ in $(seq 100); do
    port=$(grep -m1 -o 'port=[0-9]*' "$out/killed.devsim" | cut -d= -f2 || true)
    [ -n "$port" ] && break
    sleep 0.05
  done
  "$bin/streamprobe" --port "$port" --seconds 30 --record "$out/killed.avi" --index --audio --record-audio \
    > "$out/killed.probe" 2>&1 &
  probe=$!
  sleep 3
  kill -KILL "$probe"
  wait "$probe" 2>/dev/null || true
  kill "$dev" 2>/dev/null || true
  wait "$dev" 2>/dev/null || true
) &
pids+=($!)

for p in "${pids[@]}"; do wait "$p"; done
for f in "$out"/*.avi; do
  [ -s "$f" ] || { echo "make_takes: $f was not recorded"; exit 1; }
done
echo "takes: $(ls "$out"/*.avi | wc -l)"
