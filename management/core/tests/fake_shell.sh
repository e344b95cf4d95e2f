#!/bin/bash
# A device shell for the telnet tests, run by socat for one connection: it asks for every
# telnet option (some twice), sends a subnegotiation and a banner, logs in root/wasp, then runs
# each line it gets with bash, echoing it first as a terminal would. Every byte the client sends
# is kept in the capture file ($1). $2 names the prompt: tuva "~ $", kirvan "#".
cap=$1
prompt="#"
[ "$2" = tuva ] && prompt="~ $"
exec 2>/dev/null
export LC_ALL=C
tee "$cap" | {
  printf '\377\375\037\377\375\030\377\375\040\377\375\044\377\375\043\377\375\042\377\375\000'
  printf '\377\375\001\377\375\045\377\375\046\377\375\037'
  printf '\377\373\001\377\373\003\377\373\030\377\373\037\377\373\001'
  printf '\377\372\030\001\377\360'
  printf '\033[1;32mWelcome\033[0m\r\n# banner with the prompt sign\r\nlogin: '
  read -r user
  user=$(printf '%s' "$user" | tr -cd 'a-zA-Z0-9')
  printf '%s\r\nPassword: ' "$user"
  read -r pass
  pass=$(printf '%s' "$pass" | tr -cd 'a-zA-Z0-9')
  printf '\r\n'
  if [ "$user" != root ] || [ "$pass" != wasp ]; then
    printf 'Login incorrect\r\n'
    exit 0
  fi
  printf '# not yet\r\n%s ' "$prompt"
  while read -r line; do
    line=${line%$'\r'}
    printf '%s %s\r\n' "$prompt" "$line"
    eval "$line" | sed 's/$/\r/'
    printf '%s ' "$prompt"
  done
}
