#!/usr/bin/env bash
# graphplay on a real X server of this test's own (Xvfb picks a free display number): the
# picture must be on the screen, as ImageMagick grabs it from the root window, equal to
# ffmpeg's decode of the file; SIGTERM closes the window and ends the playback early with its
# counts. Without a display (or with one no server answers) it says so and plays all the same.
set -euo pipefail
. "$(dirname "$0")/../../../testing/xvfb.sh"
program=$1
for tool in Xvfb import convert compare ffmpeg; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done
work=$(mktemp -d /tmp/zpt_graphplay_XXXXXX)
xvfb_pid= play_pid=
# Each step on its own: a killed child's status must not end the clean-up (set -e) early.
cleanup() {
  if [ -n "$play_pid" ]; then kill "$play_pid" 2>/dev/null || true; wait "$play_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A still picture with a shape (blue box on red, no black), 20 s long: the test ends it.
file="$work/box.avi"
ffmpeg -nostdin -v error -y -f lavfi \
  -i "color=c=red:size=320x240:rate=25,drawbox=x=80:y=60:w=160:h=120:color=blue:t=fill" -t 20 \
  -c:v mjpeg -q:v 2 "$file"
ffmpeg -nostdin -v error -y -i "$file" -frames:v 1 "$work/ref.png"

zpt_start_xvfb "$work" 800x600x24
display=$xvfb_display

DISPLAY=$display "$program" "$file" >"$work/out" 2>"$work/err" &
play_pid=$!
# The root window until the picture is there: whatever is not the black screen, cut out.
found=
for _ in $(seq 60); do
  sleep 0.25
  kill -0 "$play_pid" 2>/dev/null || break
  import -display "$display" -window root "$work/screen.png" 2>/dev/null || continue
  geometry=$(convert "$work/screen.png" -trim -format '%w %h %X %Y' info:)
  read -r w h x y <<<"$geometry"
  if [ "$w" = 320 ] && [ "$h" = 240 ]; then found=$geometry; break; fi
done
[ -n "$found" ] || { echo "no 320x240 picture on the screen (last: ${geometry:-none})"; cat "$work/err"; exit 1; }
convert "$work/screen.png" -crop "320x240${x}${y}" +repage "$work/shown.png"
psnr=$(compare -metric PSNR "$work/shown.png" "$work/ref.png" null: 2>&1 || true)
echo "on the screen at ${x}${y}: 320x240, PSNR against ffmpeg's decode $psnr dB"
awk -v p="$psnr" 'BEGIN { exit !(p == "inf" || p + 0 > 30) }' || { echo "the picture on the screen is not the file's"; exit 1; }

# SIGTERM closes the window as its close box would: the counts so far, status 0.
kill -TERM "$play_pid"
status=0
wait "$play_pid" || status=$?
play_pid=
out=$(cat "$work/out")
echo "after SIGTERM: status $status, $out"
[ "$status" = 0 ] || { cat "$work/err"; exit 1; }
[[ "$out" =~ ^frames=([0-9]+)\ width=320\ height=240$ ]] || { echo "unexpected output"; exit 1; }
frames=${BASH_REMATCH[1]}
[ "$frames" -gt 0 ] && [ "$frames" -lt 500 ] || { echo "frames=$frames: not ended early"; exit 1; }

# No display: one line says so, and the file plays headless.
short="$work/short.avi"
ffmpeg -nostdin -v error -y -i "$file" -t 0.4 -c copy "$short"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$short" >"$work/out" 2>"$work/err" || status=$?
want="graphplay: no display: set DISPLAY, or QT_QPA_PLATFORM=offscreen for screenshots; playing without a window"
echo "without a display: status $status, $(cat "$work/out"), $(cat "$work/err")"
[ "$status" = 0 ] && grep -Fxq "$want" "$work/err" && [ "$(cat "$work/out")" = "frames=10 width=320 height=240" ] ||
  { echo "expected status 0, frames=10 width=320 height=240 and: $want"; exit 1; }
# A display name no server answers is no display either (never Qt's abort).
status=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:65533 "$program" "$short" >"$work/out" 2>"$work/err" || status=$?
echo "DISPLAY=:65533: status $status, $(cat "$work/out")"
[ "$status" = 0 ] && grep -Fxq "$want" "$work/err" && [ "$(cat "$work/out")" = "frames=10 width=320 height=240" ] ||
  { echo "expected the same"; cat "$work/err"; exit 1; }
echo ok
