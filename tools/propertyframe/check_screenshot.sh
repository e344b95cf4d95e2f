#!/usr/bin/env bash
# Opens the source filter's property page in propertyframe under an X server of this test's
# own (Xvfb on a display number it picks free), saves the frame window and checks the picture:
# the page's size, more than a few colours, and the camera buttons' arrows drawn from the
# library's own bitmaps.
set -euo pipefail
. "$(dirname "$0")/../../testing/xvfb.sh"
program=$1
for tool in Xvfb identify convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done
work=$(mktemp -d /tmp/zpt_propertyframe_XXXXXX)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

zpt_start_xvfb "$work" 1024x768x24
export DISPLAY=$xvfb_display

export ZPT_REGISTRY_FILE="$work/registry"
out="$work/page.png"
"$program" --register --host 127.0.0.1 --port 1852 --screenshot "$out"
[ -s "$out" ] || { echo "no screenshot written"; exit 1; }

read -r width height colours < <(identify -format '%w %h %k\n' "$out")
echo "screenshot: ${width}x${height}, ${colours} colours"
[ "$width" -ge 640 ] && [ "$height" -ge 430 ] || { echo "screenshot smaller than the page"; exit 1; }
[ "$colours" -ge 16 ] || { echo "too few distinct colours: a blank picture"; exit 1; }
# The arrows' and letters' ink of the released camera buttons.
ink=$(convert "$out" -fill black +opaque '#1F3F8F' -fill white -opaque '#1F3F8F' -format '%[fx:int(mean*w*h+0.5)]' info:)
echo "camera button ink: $ink pixels"
[ "$ink" -ge 200 ] || { echo "camera button pictures missing"; exit 1; }
