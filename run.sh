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
# Only the program and its batch command are built here; the tests are ./test.sh's to build.
"$top/scripts/build.sh" "$program" "$program-batch"
# The programs keep their settings file in the folder they are started in, and open their
# databases there first. They start in a work folder of the user's own, which gets a copy of
# the example files of examples/ once: a file already there (the user's own) is never replaced.
work="${FATIGUE_WORK_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/kavro-tiven-work}"
mkdir -p "$work"
for example in "$top"/examples/*; do
  name=$(basename "$example")
  [ "$name" = README.md ] && continue
  [ -e "$work/$name" ] || cp "$example" "$work/$name"
done
cd "$work"
exec "${BUILD_DIR:-$top/build}/$program/$program"
