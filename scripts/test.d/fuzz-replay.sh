#!/usr/bin/env bash
# The libFuzzer targets, built with clang (only they and what they link), and every seed of
# their corpora (fuzz/corpus/<target>/ in the tree) run once under AddressSanitizer and
# UndefinedBehaviorSanitizer: the harnesses keep building, and no seed trips a check. Fuzzing
# itself is done by hand: build/fuzz-... /fuzz/<target> <corpus folder>.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build="${ZPT_BUILD_DIR:-$top/build}-fuzz"
for tool in clang clang++; do
  command -v "$tool" >/dev/null || { echo "fuzz-replay: $tool missing (scripts/setup installs it)"; exit 1; }
done
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZPT_FUZZ=ON -DZPT_BENCH=OFF -DZPT_HEADER_CHECK=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target zpt_fuzzers

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
count=0
while IFS=$'\t' read -r name corpus; do
  [ -n "$name" ] || continue
  seeds=("$corpus"/*)
  if [ ! -e "${seeds[0]}" ]; then
    echo "fuzz-replay: $name has no seed corpus ($corpus)"
    status=1
    continue
  fi
  # Seeds given as files run once each; libFuzzer writes nothing into the corpus then.
  if ! (cd "$work" && "$build/fuzz/$name" -timeout=30 -rss_limit_mb=2048 "${seeds[@]}") >"$work/$name.log" 2>&1; then
    echo "fuzz-replay: $name failed on its seeds:"
    tail -40 "$work/$name.log"
    status=1
  fi
  count=$((count + ${#seeds[@]}))
done <"$build/fuzz/corpora.txt"
[ "$status" -eq 0 ] && echo "fuzz-replay: $(grep -c . "$build/fuzz/corpora.txt") targets, $count seeds replayed"
exit "$status"
