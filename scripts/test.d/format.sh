#!/usr/bin/env bash
# Every C and C++ source in the one format of .clang-format (scripts/check-format --fix formats).
set -euo pipefail
exec "$(dirname "$0")/../check-format"
