#!/usr/bin/env bash
# QMXManager4's commands under load: 16 live screens driven by a PTZ and selection script against
# the same screens left alone, in this one run: the clock timer's gaps (load against idle) and
# how soon each camera control reaches its simulated camera.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
python3 "$(dirname "$0")/commands_bench.py" "$build/bin"
