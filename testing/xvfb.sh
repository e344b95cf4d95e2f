# Sourced by shell tests: zpt_start_xvfb WORK SCREEN starts a private X server (Xvfb takes the
# first free display number and writes it to a descriptor, so never a fixed one) with its log in
# WORK, waits for it and sets xvfb_pid and xvfb_display (":N"). The caller's clean-up ends it.
zpt_start_xvfb() {
  local work=$1 screen=$2
  exec 3>"$work/display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "Xvfb gave no display number"; exit 1; }
  xvfb_display=":$(head -n1 "$work/display")"
  echo "Xvfb on $xvfb_display"
}
