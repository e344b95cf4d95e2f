# Shared by the bench run.sh scripts (sourced): a work folder, the common test sound, and the
# table of our whole process against the reference tool's, start-up taken out of both.

# Sets `work` to a fresh folder removed on exit.
bench_workdir() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  echo "preparing data in $work"
}

# $2 seconds (default 20 minutes) of 8 kHz speech-band noise and tones, 16-bit mono, into $1.
bench_pcm() {
  local d=${2:-1200}
  ffmpeg -v error -f lavfi -i "anoisesrc=d=$d:c=pink:r=8000:a=0.3" -f lavfi -i "sine=f=440:d=$d:r=8000" \
    -filter_complex amix=inputs=2 -ac 1 -ar 8000 -f s16le -acodec pcm_s16le "$1"
}

bench_lib_dir=$(dirname "${BASH_SOURCE[0]}")

# Whole process against whole process, each as its long input less its short one ({size}), so
# start-up is taken out of both alike; prints the table.
# Stdin: one case a line, "case | our command | reference name | reference command".
bench_compare_processes() {
  python3 "$bench_lib_dir/compare_processes.py" "$work"
}
