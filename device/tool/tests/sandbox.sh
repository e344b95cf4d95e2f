#!/bin/bash
# Test sandbox for the real mqttool: run as
#   MQT_HOST_PIDNS=$(readlink /proc/self/ns/pid) unshare --mount --pid --net --fork --mount-proc \
#       bash sandbox.sh ROOT [--parent NAME] [--strace] [--new-etc DIR] -- PROGRAM ARGV0 ARGS...
# Inside a fresh mount, PID and network namespace it mounts a tmpfs over ROOT/etc (so the tool's
# unmount of /etc is real), shows the namespace's /proc at ROOT/proc, starts stand-ins for the
# device's daemons (named processes: /proc shows "/bin/AVServer" and so on), runs the program
# with MQT_ROOT=ROOT and reports in ROOT/result/: "out" (its output), "rc", "standins" (each
# stand-in: alive, or the signal that ended it) and, with --strace, "kills" (every kill(2) in order).
set -u
root=$1; shift
# Never outside a fresh PID namespace: here a kill of "/bin/sh" or an unmount could hit the machine.
if [ "$$" != 1 ] || [ -z "${MQT_HOST_PIDNS:-}" ] || [ "$(readlink /proc/self/ns/pid)" = "$MQT_HOST_PIDNS" ]; then
  echo "sandbox: refusing to run outside a fresh PID namespace" >&2
  exit 99
fi
parent=""; trace=0; newetc=""
while [ "$1" != "--" ]; do
  case $1 in
    --parent) parent=$2; shift 2 ;;
    --strace) trace=1; shift ;;
    --new-etc) newetc=$2; shift 2 ;;
    *) echo "sandbox: unknown option $1" >&2; exit 98 ;;
  esac
done
shift
mount --make-rprivate / || exit 97
mkdir -p "$root/etc" "$root/proc" "$root/result"
# What the test put into /etc goes onto the tmpfs; the folder under it holds what --new-etc
# names (the /etc of the package, which the sandbox cannot mount from the simulated flash).
mv "$root/etc" "$root/etc.seed" && mkdir "$root/etc"
[ -n "$newetc" ] && cp -a "$newetc/." "$root/etc/"
mount -t tmpfs -o size=8m mqtetc "$root/etc" || exit 97
cp -a "$root/etc.seed/." "$root/etc/"
mount --bind /proc "$root/proc" || exit 97
: >"$root/etc/.held"
ip link set lo up 2>/dev/null

# The device counts its own processes from pid 20 on: use up the low pids first.
for _ in $(seq 1 24); do /bin/true; done

declare -A pids=()
names=(QLVSysMgr topqd genetec_discovery QLVNetManager sh AVServer AVClient RecordDaemon RTSPServer RTSPClient
       onvif_discovery onvif_server web webs lighttpd confd ucftpd)
for n in "${names[@]}"; do
  ( exec -a "/bin/$n" sleep 600 ) &
  pids[$n]=$!
done
# Holders of /etc: one works in it, one keeps a file open there.
( cd "$root/etc" && exec -a /bin/etcworker sleep 600 ) &
pids[etcworker]=$!
( exec 3<"$root/etc/.held" ; exec -a /bin/etcreader sleep 600 ) &
pids[etcreader]=$!
sleep 0.2

prog=$1; argv0=$2; shift 2
run=(env MQT_ROOT="$root" bash -c 'p=$1; a=$2; shift 2; exec -a "$a" "$p" "$@"' sandbox-run "$prog" "$argv0" "$@")
if [ "$trace" = 1 ]; then
  # LeakSanitizer cannot run under ptrace.
  export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
  run=(strace -f -qq -e trace=kill -e signal=none -o "$root/result/kills" "${run[@]}")
fi
if [ -n "$parent" ]; then
  # Started from a shell of that name, as the device's shell starts it.
  printf '"$@"\necho $? >"%s/result/rc"\necho done >"%s/result/parent"\n' "$root" "$root" >"$root/result/parent.sh"
  bash -c 'n=$1; shift; exec -a "$n" bash "$@"' x "$parent" "$root/result/parent.sh" "${run[@]}" \
    >"$root/result/out" 2>&1 </dev/null
else
  "${run[@]}" >"$root/result/out" 2>&1 </dev/null
  echo $? >"$root/result/rc"
fi

: >"$root/result/standins"
for n in "${!pids[@]}"; do
  pid=${pids[$n]}
  if kill -0 "$pid" 2>/dev/null && [ -n "$(tr -d '\0' </proc/$pid/cmdline 2>/dev/null)" ]; then
    echo "$n $pid alive" >>"$root/result/standins"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null
  else
    wait "$pid" 2>/dev/null
    st=$?
    echo "$n $pid $([ $st -gt 128 ] && kill -l $((st - 128)) || echo "exit$st")" >>"$root/result/standins"
  fi
done
mountpoint -q "$root/etc" && echo mounted >"$root/result/etc" || echo unmounted >"$root/result/etc"
umount "$root/proc" 2>/dev/null
umount "$root/etc" 2>/dev/null
exit 0
