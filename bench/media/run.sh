#!/usr/bin/env bash
# H.264 decode throughput through the graph (file source, splitter, decoder, counting renderer)
# against `ffmpeg -threads 1 -i same.h264 -f null -`, whole processes with start-up taken out
# (a long stream less a short one), and the per-frame cost of delivery itself.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }

# Best wall time of five alternating runs of ours and the reference, so that load from other
# work on the machine hits both alike. Prints "ours ref" in seconds.
best_pair() {
  local ours="" ref="" t0 t1
  for _ in 1 2 3 4 5; do
    t0=$(now); "$build/bin/graphplay" --null "$1" >/dev/null; t1=$(now)
    ours=$(awk -v a="$t0" -v b="$t1" -v c="$ours" 'BEGIN { d = b - a; print (c == "" || d < c) ? d : c }')
    t0=$(now); ffmpeg -nostdin -v error -threads 1 -i "$1" -f null - >/dev/null; t1=$(now)
    ref=$(awk -v a="$t0" -v b="$t1" -v c="$ref" 'BEGIN { d = b - a; print (c == "" || d < c) ? d : c }')
  done
  echo "$ours $ref"
}

# Each size as a short and a long stream: frames per second over the frames between, the long
# run's time less the short one's, so start-up (libraries, graph building) counts for neither.
for size in 704x480 1920x1080; do
  if [ "$size" = 704x480 ]; then short=180 long=900; else short=60 long=300; fi
  for n in $short $long; do
    ffmpeg -nostdin -v error -y -f lavfi -i "testsrc2=size=$size:rate=30" -frames:v "$n" \
      -c:v libx264 -preset veryfast -pix_fmt yuv420p "$work/$size-$n.h264"
  done
  read -r ours_s ref_s < <(best_pair "$work/$size-$short.h264")
  read -r ours_l ref_l < <(best_pair "$work/$size-$long.h264")
  echo "$size $((long - short))" | awk -v o="$ours_l" -v os="$ours_s" -v r="$ref_l" -v rs="$ref_s" '{
    ours = o - os; ref = r - rs
    printf "h264 %-9s graph %7.1f fps   ffmpeg -threads 1 %7.1f fps   ratio %.3f (target >= 0.95)\n",
           $1, $2 / ours, $2 / ref, ref / ours }'
done
"$build/bench/media_delivery_bench" --benchmark_min_time=0.5 2>/dev/null |
  awk '/^BM_/ && $3 == "ms" { printf "delivery %-28s %.4f ms per frame (target < 1 ms, 2000 frames a run)\n", $1, $2 / 2000 }'
