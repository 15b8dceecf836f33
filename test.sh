#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (GUI tests without a display).
#   ./test.sh              the normal build in build/
#   ./test.sh --sanitize   the same tests built with AddressSanitizer and UBSan in build-asan/
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/deps.sh"
if [[ "${1:-}" == "--sanitize" ]]; then
  exec "$top/scripts/sanitize.sh"
fi
"$top/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-$top/build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
