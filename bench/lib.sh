# Shared by the bench run.sh scripts (sourced): a work folder, the common test sound, our
# benchmark run and the table against the reference tools.

# Sets `work` to a fresh folder removed on exit.
bench_workdir() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  echo "preparing data in $work"
}

# 20 minutes of 8 kHz speech-band noise and tones, 16-bit mono, into $1.
bench_pcm() {
  ffmpeg -v error -f lavfi -i "anoisesrc=d=1200:c=pink:r=8000:a=0.3" -f lavfi -i "sine=f=440:d=1200:r=8000" \
    -filter_complex amix=inputs=2 -ac 1 -ar 8000 -f s16le -acodec pcm_s16le "$1"
}

# Runs our benchmark program $1, its results as JSON into $2.
bench_ours() {
  "$1" --benchmark_format=json --benchmark_out="$2" --benchmark_out_format=json >/dev/null
}

bench_lib_dir=$(dirname "${BASH_SOURCE[0]}")

# Times each reference command against our figure from $work/ours.json and prints the table.
# Stdin: one case a line, "benchmark name | reference name | command", {w} standing for $work.
bench_compare() {
  python3 "$bench_lib_dir/compare_times.py" "$work"
}
