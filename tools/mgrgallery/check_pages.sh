#!/usr/bin/env bash
# The gallery's pages under a real X server (Xvfb on a display it picks), checked the way a
# person would look: screenshots cut per control and read with ImageMagick, pointer input
# through xdotool, settings files read back by Python, debug lines heard on loopback.
set -uo pipefail
gallery=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$(dirname "$gallery")" && pwd)
for c in Xvfb xdotool convert identify compare python3; do
  command -v "$c" >/dev/null || { echo "SKIP: $c not installed (scripts/packages/controls.txt, ui.txt)"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work/prog" "$work/c"
status=0
fail() { echo "FAIL: $*"; status=1; }
pass() { echo "ok: $*"; }

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
pulse=
cleanup() {
  [ -n "$pulse" ] && kill "$pulse" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
export ZPT_PROGRAM_DIR="$work/prog"
export PULSE_SERVER="unix:$work/no-sound-server"
printf '[Folders]\nC=%s\n' "$work/c" >"$work/prog/Drives.ini"
# The program folder holds the libraries as the real one does (their own folder finds the rest).
for lib in "$bin"/*.so; do ln -s "$lib" "$work/prog/"; done

run() { "$gallery" "$@" 2>>"$work/stderr.log"; }
rect() { grep "^rect name=$2 " "$1" | sed 's/.* x=\([0-9-]*\) y=\([0-9-]*\) w=\([0-9]*\) h=\([0-9]*\)/\1 \2 \3 \4/'; }
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
crop() { local x y w h; read -r x y w h < <(rect "$1" "$2"); convert "$3" -crop "${w}x${h}+${x}+${y}" +repage "$4"; }
count_colour() { convert "$1" -format %c histogram:info:- | grep -i "#$2" | sed 's/^ *\([0-9]*\):.*/\1/' | head -1; }
size() { identify -format '%wx%h' "$1"; }

# --- controls: the full drive's pie is all "used", the 359/1 pie has one percentage -------------
run --page controls --layout --screenshot "$work/controls.png" >"$work/controls.txt"
grep -q '^audio output=no$' "$work/controls.txt" || fail "controls: an audio output without a sound server"
crop "$work/controls.txt" pie_full "$work/controls.png" "$work/pie_full.png"
bad=0
for p in "60 80" "120 80" "60 110" "120 110"; do
  [ "$(pixel "$work/pie_full.png" $p)" = FF00FF ] || bad=1
done
[ $bad = 0 ] && pass "full drive's pie inside #FF00FF" || fail "full drive's pie not #FF00FF inside"
crop "$work/controls.txt" pie_359 "$work/controls.png" "$work/pie_359.png"
yellow=$(count_colour "$work/pie_359.png" FFFF00); green=$(count_colour "$work/pie_359.png" 00FF00)
[ -n "$yellow" ] && [ -z "$green" ] && pass "359/1 pie: one percentage" || fail "359/1 pie labels: yellow=$yellow green=$green"

# --- menu: the side bar runs from black at the top to 0xC00000 (blue 0xC0) at the bottom -------
run --page menu --layout --screenshot "$work/menu.png" >"$work/menu.txt"
crop "$work/menu.txt" sidebar_flat "$work/menu.png" "$work/sidebar.png"
read -r _ _ sw sh < <(rect "$work/menu.txt" sidebar_flat)
top=$(pixel "$work/sidebar.png" 2 0); bottom=$(pixel "$work/sidebar.png" 2 $((sh - 1)))
[ "$top" = 000000 ] && [ "$bottom" = 0000C0 ] && pass "side bar ends 000000/0000C0" || fail "side bar ends $top/$bottom"

# --- recopt: sizes, widening, a refusal, and a Sunday on the day the clocks go forward ----------
run --page recopt --program-dir "$work/prog" --screenshot "$work/recopt.png" --answer cancel >"$work/recopt.txt"
[ "$(size "$work/recopt.png")" = 455x527 ] && grep -q 'width=455 height=527' "$work/recopt.txt" &&
  pass "recording options 455x527" || fail "recording options $(size "$work/recopt.png")"
run --page recopt --program-dir "$work/prog" --no-schedule --screenshot "$work/recopt_short.png" >/dev/null
[ "$(size "$work/recopt_short.png")" = 455x300 ] && pass "without schedule 455x300" || fail "without schedule $(size "$work/recopt_short.png")"
run --page recopt --program-dir "$work/prog" --do press:6108 --screenshot "$work/recopt_wide.png" >"$work/wide.txt"
grep -q 'width=905 height=527' "$work/wide.txt" && [ "$(size "$work/recopt_wide.png")" = 905x527 ] &&
  pass "widened 905" || fail "widened: $(grep dialog "$work/wide.txt")"
run --page recopt --program-dir "$work/prog" --do check:6040=1 --answer ok >"$work/refused.txt"
grep -q 'box caption="ERROR" text="At least, check a day of week."' "$work/refused.txt" && grep -q '^result=open' "$work/refused.txt" &&
  pass "no weekday refused, dialog kept" || fail "no weekday: $(cat "$work/refused.txt")"

python3 - "$work/udp.txt" >"$work/udp.port" <<'PY' &
import socket, sys, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1], flush=True)
s.settimeout(0.5)
lines, end = [], time.time() + 60
while time.time() < end and not any("STOP" in l for l in lines):
    try:
        lines.append(s.recv(4096).decode(errors="replace"))
    except socket.timeout:
        pass
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
listener=$!
for _ in $(seq 200); do [ -s "$work/udp.port" ] && break; sleep 0.1; done
# 2026-03-30 12:00 in Berlin: the weekly times sit on the day before, the 29th, when summer time starts.
TZ=Europe/Berlin ZPT_DEBUG_PORT=$(cat "$work/udp.port") run --page recopt --program-dir "$work/prog" --now 1774864800 \
  --do check:6040=1 --do check:6051=1 --do pick:6078=24 --answer ok >"$work/dst.txt"
python3 -c "import socket; s=socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.sendto(b'STOP', ('127.0.0.1', $(cat "$work/udp.port")))"
wait $listener
grep -q '^result=1' "$work/dst.txt" && grep -q '^saved=' "$work/dst.txt" || fail "weekly OK not saved: $(cat "$work/dst.txt")"
sched=$(TZ=Europe/Berlin python3 "$here/nodeinfo.py" "$work/prog/NodeInfo.mni" 1 0)
[ "$sched" = "day=6 start=2026-03-29 00:00:00 CET finish=2026-03-29 23:59:30 CEST length=82770 mask=64 mask2=64" ] &&
  pass "NodeInfo.mni: Sunday across the change" || fail "NodeInfo.mni read back: $sched"
grep -q "2026-03-29 00:00:00" "$work/udp.txt" && grep -q "2026-03-29 23:59:30" "$work/udp.txt" &&
  pass "debug lines through libgProbe.so" || fail "debug lines: $(cat "$work/udp.txt")"

printf '[EnableMultiLang]\nMultiLang=1\n' >"$work/prog/QMXManager.ini"
printf '[Language]\n502=Abbrechen\n513=Zeitplan\n518=Mo\n' >"$work/prog/QMXLanguage.ini"
run --page recopt --program-dir "$work/prog" --layout >"$work/lang.txt"
grep -q 'text id=2 text="Abbrechen"' "$work/lang.txt" && grep -q 'text id=6018 text="Zeitplan"' "$work/lang.txt" &&
  grep -q 'text id=6045 text="Mo"' "$work/lang.txt" && pass "QMXLanguage.ini texts" || fail "texts: $(grep '^text' "$work/lang.txt")"

# --- zptdll: records packed by Python, read back at their offsets --------------------------------
rm -f "$work/prog/QMXManager.ini" "$work/prog/QMXLanguage.ini"
python3 "$here/records.py" pack-schedule "$work/in.rec"
python3 "$here/records.py" pack-schedule "$work/out.rec"
python3 "$here/records.py" pack-cams "$work/cams.rec"
cp "$work/in.rec" "$work/in.orig"
run --page zptdll --mode 2 --in "$work/in.rec" --out "$work/out.rec" --cams "$work/cams.rec" \
  --do check:6322=1 --do pick:6332=8 --do pick:6352=9 --screenshot "$work/zptdll.png" --answer ok >"$work/zptdll.txt"
grep -q '^build high=232908 low=1810670$' "$work/zptdll.txt" && pass "build number" || fail "build: $(grep build "$work/zptdll.txt")"
grep -q 'width=455 height=522' "$work/zptdll.txt" && [ "$(size "$work/zptdll.png")" = 455x522 ] || fail "mode 2 size: $(grep dialog "$work/zptdll.txt")"
grep -q '^wrote=in$' "$work/zptdll.txt" || fail "mode 2 wrote: $(grep wrote "$work/zptdll.txt")"
shown=$(python3 "$here/records.py" show "$work/in.rec")
case "$shown" in
  *"manual=1"*"mask=6 mode=1 past=0100000 days=0000-0000,2200-0200,0800-0900,"*"carried=0000,0000,0200,0000"*"pointers=kept") pass "mode 2 record" ;;
  *) fail "mode 2 record: $shown" ;;
esac
cp "$work/in.orig" "$work/in.rec"
run --page zptdll --mode 0 --in "$work/in.rec" --out "$work/out0.rec" --do set:6107=45 --answer ok >"$work/mode0.txt"
grep -q '^wrote=out$' "$work/mode0.txt" && grep -q 'box caption="Warning" text="FPS value must be LESS than 30"' "$work/mode0.txt" &&
  grep -q 'width=453 height=298' "$work/mode0.txt" || fail "mode 0: $(cat "$work/mode0.txt")"
[ "$(grep -c '^box' "$work/mode0.txt")" = 1 ] && pass "mode 0: one warning, written to out" || fail "mode 0 boxes: $(grep -c '^box' "$work/mode0.txt")"
case "$(python3 "$here/records.py" show "$work/out0.rec")" in *"fps=30 "*) ;; *) fail "mode 0 fps not 30" ;; esac
run --page zptdll --mode 2 --view-only --in "$work/in.rec" --out "$work/out.rec" --answer ok >"$work/view.txt"
grep -q '^wrote=none$' "$work/view.txt" && pass "view-only writes nothing" || fail "view-only: $(grep wrote "$work/view.txt")"
python3 "$here/records.py" pack-option "$work/opt.rec"
run --page zptdll --mode 1 --in "$work/opt.rec" --out "$work/opt_out.rec" --answer ok >"$work/mode1.txt"
grep -q 'width=454 height=460' "$work/mode1.txt" && grep -q '^wrote=out$' "$work/mode1.txt" && pass "mode 1" || fail "mode 1: $(cat "$work/mode1.txt")"

# --- pointer input through xdotool ---------------------------------------------------------------
# A page kept open; commands on its standard input, its lines in a file.
open_page() {
  mkfifo "$work/$1.in"
  shift_name=$1; shift
  run --page controls --layout --stay "$@" <"$work/$shift_name.in" >"$work/$shift_name.out" &
  page=$!
  exec 7>"$work/$shift_name.in"
  for _ in $(seq 300); do grep -q "^ready$" "$work/$shift_name.out" 2>/dev/null && break; sleep 0.1; done
  read -r ox oy < <(sed -n 's/^window x=\([0-9]*\) y=\([0-9]*\)/\1 \2/p' "$work/$shift_name.out")
}
synced() { echo sync >&7; for _ in $(seq 400); do [ "$(grep -c '^synced$' "$1")" -ge "$2" ] && return 0; sleep 0.05; done; return 1; }
centre() { local x y w h; read -r x y w h < <(rect "$1" "$2"); echo $((ox + x + w / 2)) $((oy + y + h / 2)); }

open_page live
out="$work/live.out"
read -r hx hy < <(centre "$out" hold_pan)
xdotool mousemove "$hx" "$hy" mousedown 1 sleep 0.1 mousemove $((hx + 150)) "$hy" sleep 0.1 mouseup 1
synced "$out" 1
holds=$(grep -c '^notify msg=WM_CTRL_HOLD id=1043 lparam=0x0000fd05$' "$out"); stops=$(grep -c '^notify msg=WM_CTRL_CLICKED id=1043 ' "$out")
[ "$holds" = 1 ] && [ "$stops" = 1 ] && pass "hold, drag out, release: one HOLD, one CLICKED" || fail "hold: $holds HOLD, $stops CLICKED"

read -r px py < <(centre "$out" pie_drag)
xdotool mousemove "$px" "$py" mousedown 1
for _ in $(seq 10); do xdotool mousemove_relative 40 0; sleep 0.02; done
xdotool mouseup 1
synced "$out" 2
echo "screenshot $work/dragged.png" >&7
for _ in $(seq 400); do grep -q '^screenshot=' "$out" && break; sleep 0.05; done
run --page controls --pie-angle 40 --screenshot "$work/forty.png" >/dev/null
crop "$out" pie_drag "$work/dragged.png" "$work/pie_dragged.png"
crop "$out" pie_drag "$work/forty.png" "$work/pie_forty.png"
diff=$(compare -metric AE "$work/pie_dragged.png" "$work/pie_forty.png" null: 2>&1)
[ "$diff" = 0 ] && pass "pie dragged 400 px draws as 40 degrees" || fail "pie dragged: $diff pixels differ"

read -r sx sy < <(centre "$out" slider)
read -r _ _ swid _ < <(rect "$out" slider)
xdotool mousemove "$sx" "$sy" mousedown 1 sleep 0.05 mousemove $((sx + swid / 2 + 60)) "$sy" sleep 0.05 mouseup 1
synced "$out" 3
last=$(grep '^notify msg=WM_SLIDER_POS id=1046 ' "$out" | tail -1)
[ "$last" = "notify msg=WM_SLIDER_POS id=1046 lparam=0x0000007f" ] && pass "slider past its edge: maximum" || fail "slider: $last"

read -r mx my < <(centre "$out" microphone)
xdotool mousemove "$mx" "$my" click 1 sleep 0.05 click 3
synced "$out" 4
grep -q 'id=1071 lparam=control' "$out" && grep -q '^notify msg=WM_CTRL_CLICKED id=1071' "$out" && fail "microphone clicked without audio"
grep -q '^notify msg=WM_CTRL_RCLICKED id=1071 lparam=control$' "$out" && pass "no audio: microphone silent, right click heard" || fail "right click without audio"
echo quit >&7
exec 7>&-
wait "$page"

# The same click with a sound server that has a null sink.
if command -v pulseaudio >/dev/null; then
  mkdir -p "$work/pulse"
  HOME="$work/pulse" XDG_RUNTIME_DIR="$work/pulse" PULSE_RUNTIME_PATH="$work/pulse" PULSE_STATE_PATH="$work/pulse" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --disable-shm=yes \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" -L "module-null-sink sink_name=zptnull" \
    >"$work/pulse/log" 2>&1 &
  pulse=$!
  export PULSE_SERVER="unix:$work/pulse/native"
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  open_page sound
  out="$work/sound.out"
  read -r mx my < <(centre "$out" microphone)
  xdotool mousemove "$mx" "$my" click 1
  synced "$out" 1
  grep -q '^audio output=yes$' "$out" && grep -q '^notify msg=WM_CTRL_CLICKED id=1071 lparam=control$' "$out" &&
    pass "null sink: microphone click heard" || fail "null sink: $(grep -E 'audio|1071' "$out")"
  echo quit >&7
  exec 7>&-
  wait "$page"
else
  echo "note: pulseaudio missing, the null-sink check skipped"
fi
[ $status = 0 ] && echo "all pages checked" || { echo "--- failed checks above; the pages' stderr:"; tail -20 "$work/stderr.log"; }
exit $status
