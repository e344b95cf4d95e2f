#!/usr/bin/env bash
# Cross build of the device side (device/ and credential/) for 32-bit ARM, statically linked,
# with its unit tests run under qemu-arm-static: catches 32-bit time_t, alignment and layout
# faults that the build machine hides.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build="${ZPT_BUILD_DIR:-$top/build}-arm"
for tool in arm-linux-gnueabihf-g++ qemu-arm-static; do
  command -v "$tool" >/dev/null || { echo "device-arm: $tool missing (scripts/setup installs it)"; exit 1; }
done
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$top/cmake/arm-linux-gnueabihf.cmake" \
      -DZPT_DEVICE_ONLY=ON -DZPT_BENCH=OFF -DZPT_HEADER_CHECK=OFF "${launcher[@]}" >/dev/null
cmake --build "$build"
file "$build"/tests/device_lib_tests | grep -q "ARM" || { echo "device-arm: not an ARM build"; exit 1; }
if [ -e "$top/device/tool/CMakeLists.txt" ]; then
  for t in "$build"/bin/mqttool-kirvan "$build"/bin/mqttool-tuva "$build"/bin/mqttool-tuva-fd "$build"/tests/mqttool_tests; do
    file "$t" | grep -q "ARM" || { echo "device-arm: $t is not an ARM build"; exit 1; }
  done
fi
ctest --test-dir "$build" --output-on-failure -j "${ZPT_TEST_JOBS:-$(nproc)}" --timeout 300
