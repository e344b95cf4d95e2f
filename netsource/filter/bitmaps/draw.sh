#!/usr/bin/env bash
# Draws the camera buttons' pictures (40 x 24, released and pressed) with ImageMagick.
# The PNGs are kept in the repository; run this again only to change the look.
#   released: 101 T, 103 W, 105 U, 107 L, 109 R, 111 D; pressed: one more each.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
face='#D4D0C8' face_down='#B8B4AC' light='#FFFFFF' dark='#808080' darker='#404040'

# $1 file, $2 pressed (0/1), $3.. the glyph's -draw / -annotate arguments
picture() {
  local out=$1 down=$2
  shift 2
  local bg=$face tl=$light br=$darker ink='#1F3F8F' dx=0
  if [ "$down" = 1 ]; then bg=$face_down tl=$darker br=$light ink='#B02020' dx=1; fi
  convert -size 40x24 "xc:$bg" \
    -fill none -stroke "$tl" -draw 'line 0,0 39,0' -draw 'line 0,0 0,23' \
    -stroke "$br" -draw 'line 0,23 39,23' -draw 'line 39,0 39,23' \
    -stroke "$dark" -draw 'line 1,22 38,22' -draw 'line 38,1 38,22' \
    -stroke none -fill "$ink" -page +0+0 \
    \( -size 40x24 xc:none -fill "$ink" "$@" -roll "+${dx}+${dx}" \) -composite \
    -strip -define png:exclude-chunks=date,time "PNG24:$out"
}


n=101
for glyph in T W U L R D; do
  case $glyph in
    T | W) args=(-font "$font" -pointsize 15 -gravity center -annotate +0+0 "$glyph") ;;
    U) args=(-draw 'polygon 20,5 28,17 12,17') ;;
    D) args=(-draw 'polygon 20,18 28,6 12,6') ;;
    L) args=(-draw 'polygon 13,12 25,5 25,19') ;;
    R) args=(-draw 'polygon 27,12 15,5 15,19') ;;
  esac
  picture "$n.png" 0 "${args[@]}"
  picture "$((n + 1)).png" 1 "${args[@]}"
  n=$((n + 2))
done
