#!/usr/bin/env bash
# The threaded modules under ThreadSanitizer: a second build tree with -fsanitize=thread holding
# only what their tests need (the stream client, pipeline, source filter, viewer control, viewer
# core, and the audio, media and thread classes of the platform layer), then their tests.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build="${ZPT_BUILD_DIR:-$top/build}-tsan"
labels='netlib|pipeline|filter|viewerctrl|viewer|threads'
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZPT_SANITIZE=thread \
      -DZPT_BENCH=OFF "${launcher[@]}" >/dev/null

# The targets: the test programs of those labels (listed by the configure step), and the
# libraries and tools the tests load or start from the program folder.
targets=$(awk -v labels="^($labels)$" '{ n = split($2, l, ";"); for (i = 1; i <= n; i++) if (l[i] ~ labels) { print $1; break } }' \
          "$build/zpt-test-targets.txt")
cmake --build "$build" --target $targets devsim streamprobe graphprobe graphplay propertyframe ZPTNetSource ZPTViewerCtrl gProbe

export TSAN_OPTIONS="suppressions=$top/scripts/tsan.supp second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
ctest --test-dir "$build" -L "$labels" --output-on-failure -j "${ZPT_TEST_JOBS:-$(nproc)}" --timeout 300
