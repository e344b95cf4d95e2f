#!/usr/bin/env bash
# Draws the viewer's pictures with ImageMagick (ids and sizes as the windows use them). The PNGs
# are kept in the repository; run this again only to change the look.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
out() { convert "$@" -strip -define png:exclude-chunks=date,time "PNG24:${@: -1}"; }

# A raised button face with a glyph: $1 file, $2 WxH, $3 face, $4 ink, $5 pressed (0/1), glyph args...
button() {
  local file=$1 size=$2 face=$3 ink=$4 down=$5
  shift 5
  local w=${size%x*} h=${size#*x} tl='#9aa4b8' br='#1c2030' dx=0
  if [ "$down" = 1 ]; then tl='#1c2030' br='#9aa4b8' dx=1; fi
  convert -size "$size" "xc:$face" \
    -fill none -stroke "$tl" -draw "line 0,0 $((w-1)),0" -draw "line 0,0 0,$((h-1))" \
    -stroke "$br" -draw "line 0,$((h-1)) $((w-1)),$((h-1))" -draw "line $((w-1)),0 $((w-1)),$((h-1))" \
    -stroke none \( -size "$size" xc:none -fill "$ink" -stroke none "$@" -roll "+${dx}+${dx}" \) -composite \
    -strip -define png:exclude-chunks=date,time "PNG24:$file"
}

# The main window's background (129): a dark face, the screen area, the right-hand panel.
convert -size 1024x768 gradient:'#2b3142'-'#151924' \
  -fill '#0a0c12' -stroke '#5a6478' -draw 'rectangle 0,0 1023,767' \
  -fill '#10131b' -stroke '#3c4456' -draw 'roundrectangle 10,4 1013,60 8,8' \
  -fill '#000000' -stroke '#5a6478' -draw 'rectangle 70,75 713,595' \
  -fill '#10131b' -stroke '#3c4456' -draw 'roundrectangle 796,70 1004,562 6,6' \
  -fill '#10131b' -stroke '#3c4456' -draw 'roundrectangle 796,566 1004,612 6,6' \
  -fill '#10131b' -stroke '#3c4456' -draw 'roundrectangle 104,660 718,736 6,6' \
  -fill '#10131b' -stroke '#3c4456' -draw 'roundrectangle 730,660 1004,736 6,6' \
  -stroke none -fill '#c8d0e0' -font "$font" -pointsize 16 -annotate +230+40 'Playback Viewer' \
  -fill '#7f8aa3' -pointsize 11 -annotate +112+656 'EVENTS' -annotate +740+656 'VIEW' \
  -annotate +842+656 'SCREEN' -annotate +842+702 '' -annotate +799+98 '' \
  -strip -define png:exclude-chunks=date,time PNG24:129.png

face='#39415a' facedown='#262c3e' ink='#d8e0f0' inkdown='#7fd0ff'
# Transport (34 x 34): to first, rewind, play, fast forward, to last.
tri() { echo "-draw" "polygon $1"; }
button 161.png 34x34 "$face" "$ink" 0 -draw 'rectangle 9,9 11,24' -draw 'polygon 26,9 26,25 12,17'
button 162.png 34x34 "$facedown" "$inkdown" 1 -draw 'rectangle 9,9 11,24' -draw 'polygon 26,9 26,25 12,17'
button 157.png 34x34 "$face" "$ink" 0 -draw 'polygon 17,9 17,25 6,17' -draw 'polygon 28,9 28,25 17,17'
button 158.png 34x34 "$facedown" "$inkdown" 1 -draw 'polygon 17,9 17,25 6,17' -draw 'polygon 28,9 28,25 17,17'
button 153.png 34x34 "$face" "$ink" 0 -draw 'polygon 11,8 11,26 26,17'
button 154.png 34x34 "$facedown" "$inkdown" 1 -draw 'rectangle 10,9 14,25' -draw 'rectangle 20,9 24,25'
button 149.png 34x34 "$face" "$ink" 0 -draw 'polygon 6,9 6,25 17,17' -draw 'polygon 17,9 17,25 28,17'
button 150.png 34x34 "$facedown" "$inkdown" 1 -draw 'polygon 6,9 6,25 17,17' -draw 'polygon 17,9 17,25 28,17'
button 222.png 34x34 "$face" "$ink" 0 -draw 'polygon 8,9 8,25 22,17' -draw 'rectangle 23,9 25,24'
button 221.png 34x34 "$facedown" "$inkdown" 1 -draw 'polygon 8,9 8,25 22,17' -draw 'rectangle 23,9 25,24'
# About, minimise, close (16 x 16).
button 178.png 16x16 "$face" "$ink" 0 -font "$font" -pointsize 11 -gravity center -annotate +0+0 '?'
button 177.png 16x16 "$facedown" "$inkdown" 1 -font "$font" -pointsize 11 -gravity center -annotate +0+0 '?'
button 180.png 16x16 "$face" "$ink" 0 -draw 'rectangle 4,10 11,12'
button 179.png 16x16 "$facedown" "$inkdown" 1 -draw 'rectangle 4,10 11,12'
button 175.png 16x16 "$face" "$ink" 0 -stroke "$ink" -strokewidth 2 -draw 'line 4,4 11,11' -draw 'line 11,4 4,11'
button 176.png 16x16 "$facedown" "$inkdown" 1 -stroke "$inkdown" -strokewidth 2 -draw 'line 4,4 11,11' -draw 'line 11,4 4,11'
# Single and multi view (50 x 30).
button 211.png 50x30 "$face" "$ink" 0 -draw 'rectangle 14,7 35,22'
button 201.png 50x30 "$facedown" "$inkdown" 1 -draw 'rectangle 14,7 35,22'
button 209.png 50x30 "$face" "$ink" 0 -draw 'rectangle 14,7 23,13' -draw 'rectangle 26,7 35,13' -draw 'rectangle 14,16 23,22' -draw 'rectangle 26,16 35,22'
button 210.png 50x30 "$facedown" "$inkdown" 1 -draw 'rectangle 14,7 23,13' -draw 'rectangle 26,7 35,13' -draw 'rectangle 14,16 23,22' -draw 'rectangle 26,16 35,22'
# Screens 1..4 and all (24 x 24).
n=1
for pair in "212 202" "203 204" "205 206" "207 208"; do
  set -- $pair
  button "$1.png" 24x24 "$face" "$ink" 0 -font "$font" -pointsize 13 -gravity center -annotate +0+0 "$n"
  button "$2.png" 24x24 "$facedown" "$inkdown" 1 -font "$font" -pointsize 13 -gravity center -annotate +0+0 "$n"
  n=$((n + 1))
done
button 214.png 24x24 "$face" "$ink" 0 -font "$font" -pointsize 13 -gravity center -annotate +0+0 'A'
button 215.png 24x24 "$facedown" "$inkdown" 1 -font "$font" -pointsize 13 -gravity center -annotate +0+0 'A'
# The screens' bar buttons: small 22 x 18, large 31 x 27 (normal, hover, down, disabled).
bar() {
  local size=$1 play=$2 pause=$3 stop=$4
  local w=${size%x*} h=${size#*x}
  local cx=$((w / 2)) cy=$((h / 2)) r=$((h / 4))
  local playGlyph="polygon $((cx - r)),$((cy - r - 1)) $((cx - r)),$((cy + r + 1)) $((cx + r + 1)),$cy"
  local pauseGlyph="rectangle $((cx - r)),$((cy - r)) $((cx - 1)),$((cy + r))"
  local pauseGlyph2="rectangle $((cx + 1)),$((cy - r)) $((cx + r)),$((cy + r))"
  local stopGlyph="rectangle $((cx - r)),$((cy - r)) $((cx + r)),$((cy + r))"
  button "$play.png" "$size" "$face" "$ink" 0 -draw "$playGlyph"
  button "$pause.png" "$size" "$facedown" "$inkdown" 1 -draw "$pauseGlyph" -draw "$pauseGlyph2"
  button "$((pause - 0)).png" "$size" "$facedown" "$inkdown" 1 -draw "$pauseGlyph" -draw "$pauseGlyph2"
  button "${stop%%,*}.png" "$size" "$face" "$ink" 0 -draw "$stopGlyph"
}
bar 22x18 192 199 194
button 197.png 22x18 '#2a2f3e' '#5a6070' 0 -draw 'polygon 8,4 8,14 15,9'
button 198.png 22x18 "$facedown" "$inkdown" 1 -draw 'rectangle 7,5 14,12'
button 196.png 22x18 '#2a2f3e' '#5a6070' 0 -draw 'rectangle 7,5 14,12'
bar 31x27 239 233 236
button 234.png 31x27 '#2a2f3e' '#5a6070' 0 -draw 'polygon 11,6 11,20 21,13'
button 237.png 31x27 "$facedown" "$inkdown" 1 -draw 'rectangle 9,7 21,19'
button 238.png 31x27 '#2a2f3e' '#5a6070' 0 -draw 'rectangle 9,7 21,19'
# The tree's pictures (186): host, channel, recording, selected recording, 17 wide each, on the
# mask colour.
convert -size 68x16 'xc:#778E88' \
  -fill '#7fb0ff' -draw 'rectangle 2,3 14,11' -fill '#203050' -draw 'rectangle 4,5 12,9' -fill '#7fb0ff' -draw 'rectangle 6,12 10,14' \
  -fill '#ffd060' -draw 'circle 25,8 25,3' -fill '#203050' -draw 'circle 25,8 25,6' \
  -fill '#d0d0d0' -draw 'rectangle 37,3 47,13' -fill '#404040' -draw 'polygon 40,5 40,11 45,8' \
  -fill '#60ff90' -draw 'rectangle 54,3 64,13' -fill '#104020' -draw 'polygon 57,5 57,11 62,8' \
  -strip -define png:exclude-chunks=date,time PNG24:186.png
# The window-move cursor (225), 32 x 32 with its hot spot in the middle.
convert -size 32x32 xc:none -fill white -stroke black -strokewidth 1 \
  -draw 'polygon 16,1 21,7 18,7 18,14 25,14 25,11 31,16 25,21 25,18 18,18 18,25 21,25 16,31 11,25 14,25 14,18 7,18 7,21 1,16 7,11 7,14 14,14 14,7 11,7' \
  -strip -define png:exclude-chunks=date,time PNG32:225.png
# The built-in logo (228), 190 x 36, and the icon (128).
convert -size 190x36 gradient:'#1d2433'-'#0c0f16' -fill '#7fd0ff' -font "$font" -pointsize 18 -gravity west \
  -annotate +10+0 'QMX Viewer' -fill '#5a6478' -pointsize 10 -gravity east -annotate +8+8 'playback' \
  -strip -define png:exclude-chunks=date,time PNG24:228.png
convert -size 32x32 'xc:#2b3142' -fill '#7fd0ff' -draw 'polygon 10,7 10,25 25,16' \
  -strip -define png:exclude-chunks=date,time PNG24:128.png
