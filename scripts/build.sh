#!/usr/bin/env bash
# Configures and builds everything into build/: optimised, without debug information (a build
# with full debug information takes over 5 GB, more than a CI machine's disk holds once the
# sanitizer build sits beside it). For a debugger, configure a folder of your own with
# -DCMAKE_BUILD_TYPE=RelWithDebInfo or Debug.
#   scripts/build.sh                  every target, the tests among them (./test.sh)
#   scripts/build.sh kavro kavro-batch  only the named targets and what they need (./run.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$top/build}"
# A folder configured earlier with another build type is configured again (and rebuilt).
if [[ ! -f "$build/build.ninja" ]] ||
  ! grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt"; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
