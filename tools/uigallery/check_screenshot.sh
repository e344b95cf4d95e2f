#!/usr/bin/env bash
# Runs uigallery --screenshot under Xvfb and checks that the picture is not trivial:
# the expected size and many distinct colours.
set -euo pipefail
program=$1
out=$2
if ! command -v xvfb-run >/dev/null || ! command -v identify >/dev/null; then
  echo "SKIP: xvfb-run or ImageMagick identify not installed"
  exit 77
fi
rm -f "$out"
xvfb-run -a -s "-screen 0 1280x1024x24" "$program" --screenshot "$out"
[ -s "$out" ] || { echo "no screenshot written"; exit 1; }
read -r width height colours < <(identify -format '%w %h %k\n' "$out")
echo "screenshot: ${width}x${height}, ${colours} colours, $(stat -c %s "$out") bytes"
[ "$width" -ge 900 ] && [ "$height" -ge 600 ] || { echo "screenshot too small"; exit 1; }
[ "$colours" -ge 64 ] || { echo "too few distinct colours"; exit 1; }
[ "$(stat -c %s "$out")" -ge 20000 ] || { echo "file suspiciously small"; exit 1; }
