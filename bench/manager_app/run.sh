#!/usr/bin/env bash
# QMXManager4 against 16 simulated cameras (704 x 480 H.264, 25 fps) in the 16-screen
# division: its CPU against 16 graphprobe runs on the same streams, the screens' rates, the
# clock timer's lateness, the logins after start; then 16 visible and 16 hidden takes against
# graphprobe --record plus streamprobe --record on the same sessions, lost frames, and the
# close with 32 takes. Every ratio measured in this one run.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
python3 "$(dirname "$0")/manager_bench.py" "$build/bin"
