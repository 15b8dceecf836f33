#!/usr/bin/env bash
# Installs what is missing, builds, and starts kavro (or tiven: ./run.sh tiven).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
program="${1:-kavro}"
case "$program" in
  kavro|tiven) ;;
  *) echo "usage: ./run.sh [kavro|tiven]" >&2; exit 2 ;;
esac
"$top/scripts/deps.sh"
"$top/scripts/build.sh"
# The programs keep their settings file in the folder they are started in.
exec "${BUILD_DIR:-$top/build}/$program/$program"
