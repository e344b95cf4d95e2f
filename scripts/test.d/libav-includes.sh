#!/usr/bin/env bash
# FFmpeg stays behind the platform layers: no source outside platform/ and tools/ includes a
# libav or libsw header (the codec layer's codec::VideoDecoder and codec::testing serve the rest).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](libav[a-z]*|libsw[a-z]*|libpostproc)/'
if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files --cached --others --exclude-standard -- ':!platform/' ':!tools/')
else
  files=$(find . -path ./platform -prune -o -path ./tools -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||')
fi
hits=$(printf '%s\n' "$files" | grep -E '\.(c|cc|cpp|cxx|h|hh|hpp|hxx|inc)$' | xargs -r grep -nE "$pattern" -- || true)
if [ -n "$hits" ]; then
  echo "libav-includes: FFmpeg headers outside platform/ and tools/:"
  echo "$hits"
  exit 1
fi
echo "libav-includes: none outside platform/ and tools/"
