#!/usr/bin/env bash
# The serial bridge: 960 bytes a second for 60 s from a remote controller on a socat pseudo
# terminal, through QMXManager4 to devsim: bytes unchanged, delay p99, the reader thread's CPU
# against socat relaying the same bytes from a pseudo terminal to TCP, in one run.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
python3 "$(dirname "$0")/serial_bench.py" "$build/bin"
