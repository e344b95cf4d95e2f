#!/bin/bash
# Every applet of one mqttool build, started under its own name with MQT_ROOT set and no
# command log, must run no outside command. Run as
#   MQT_HOST_PIDNS=$(readlink /proc/self/ns/pid) unshare --mount --pid --net --fork --mount-proc \
#       bash no_commands.sh ROOT TOOL APPLET...
# In fresh namespaces it puts recording stand-ins for every outside command the tool knows
# first in PATH and over /usr/sbin and /sbin (so even "/sbin/reboot" would only be recorded),
# runs each applet with arguments that reach its outside commands and prints the record,
# "calls", in ROOT/result/: empty when nothing was called.
set -u
root=$1 tool=$2; shift 2
if [ "$$" != 1 ] || [ -z "${MQT_HOST_PIDNS:-}" ] || [ "$(readlink /proc/self/ns/pid)" = "$MQT_HOST_PIDNS" ]; then
  echo "no_commands: refusing to run outside a fresh PID namespace" >&2
  exit 99
fi
mount --make-rprivate / || exit 97
standins=$root/standins result=$root/result
mkdir -p "$standins" "$result" "$root/tmp" "$root/etc"
: >"$result/calls"
names=(reboot poweroff halt umount mount rmmod insmod modprobe ifconfig route killall kill date hwclock
       flash_erase flashcp flash_eraseall nandwrite mtd_debug reg ip udhcpc)
for n in "${names[@]}"; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$n" "$result/calls" >"$standins/$n"
  chmod +x "$standins/$n"
done
ip link set lo up 2>/dev/null
# The script's own commands by their full paths, found before the stand-ins cover them.
umount=$(command -v umount)
# The same stand-ins over the system folders: a command given by its full path is caught too.
sbin=$(readlink -f /usr/sbin)
mount -t tmpfs standins "$sbin" || exit 97
cp -a "$standins/." "$sbin/"
if [ "$(readlink -f /sbin)" != "$sbin" ]; then
  mount -t tmpfs standins /sbin || exit 97
  cp -a "$standins/." /sbin/
fi
printf 'x\n' >"$root/list"

# Arguments that take each applet past its checks to the work that runs commands.
declare -A args=(
  [qlv_arp]="lo 127.0.0.9 200" [get_boot_param]="$root/tmp/boot" [upgrade]="$root/tmp/none -v"
  [xupgrade]="-b" [xgpio]="9 0" [xi2c]="0x20 1" [xgpioi2c]="0x20 1" [xkill]="/bin/nothing"
  [test_rtc]="-g" [test_send_watchdog]="1" [test_audio]="0" [xfactorydefault]="$root/list"
)
# Applets that serve until they are told to stop get a second, then SIGTERM as on the device.
declare -A serves=([test_send_watchdog]=1 [test_audio]=1)
for applet in "$@"; do
  echo "== $applet" >>"$result/out"
  limit=(-s KILL 8)
  [ -n "${serves[$applet]:-}" ] && limit=(-k 3 -s TERM 1)
  # shellcheck disable=SC2086
  printf 'q\n' | env PATH="$standins" MQT_ROOT="$root" "$(command -v timeout)" "${limit[@]}" \
      "$BASH" -c 'p=$1; a=$2; shift 2; exec -a "$a" "$p" "$@"' run "$tool" "$applet" ${args[$applet]:-} \
      >>"$result/out" 2>&1
  echo "rc=$? after ${SECONDS}s" >>"$result/out"
done
"$umount" "$sbin" 2>/dev/null
[ "$(readlink -f /sbin)" != "$sbin" ] && "$umount" /sbin 2>/dev/null
exit 0
