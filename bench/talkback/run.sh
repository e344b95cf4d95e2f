#!/usr/bin/env bash
# Talk-back: how long a click on the microphone takes to reach the device (devsim's arrival of
# the upload that holds it) against parec's delay on the same source, and the sender's CPU
# against ffmpeg capturing and encoding the same source, for A-law, G.726 and MP3, in one run.
set -euo pipefail
build=${ZPT_BUILD_DIR:?set ZPT_BUILD_DIR to an optimised build}
python3 "$(dirname "$0")/talkback_bench.py" "$build/bin"
