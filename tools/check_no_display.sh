#!/bin/bash
# A program with windows, started where no display can open, says so in one line and ends
# with status 2 (not Qt's abort). Usage: check_no_display.sh PROGRAM [ARGS...]
set -u
prog=$1; shift
name=$(basename "$prog")
out=$(mktemp)
trap 'rm -f "$out"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prog" "$@" >"$out" 2>&1
rc=$?
want="$name: no display: set DISPLAY, or QT_QPA_PLATFORM=offscreen for screenshots"
if [ "$rc" != 2 ] || [ "$(cat "$out")" != "$want" ]; then
  echo "expected status 2 and the line: $want"
  echo "got status $rc and:"
  cat "$out"
  exit 1
fi
# A display name that no server answers is no display either.
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:65533 "$prog" "$@" >"$out" 2>&1
rc=$?
if [ "$rc" != 2 ] || [ "$(cat "$out")" != "$want" ]; then
  echo "DISPLAY=:65533: expected status 2 and the line; got status $rc and:"
  cat "$out"
  exit 1
fi
echo "ok: $want"
