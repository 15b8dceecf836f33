#!/usr/bin/env bash
# Checks that what ./run.sh builds compiles no test: reads the targets run.sh hands to
# scripts/build.sh (none: every target), configures a fresh build folder as a new machine's
# first ./run.sh would, asks ninja for every command it runs for those targets, and fails on
# any test source among them.
#   scripts/run_builds_programs_only.sh <source folder> <scratch folder>
set -euo pipefail
source="$1"
scratch="$2"
rm -rf "$scratch"
cmake -S "$source" -B "$scratch" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
status=0
build_line=$(grep -E '^[^#]*scripts/build\.sh' "$source/run.sh")
arguments=${build_line#*build.sh\"}
for program in kavro tiven; do
  eval "set -- $arguments"
  plan=$(ninja -C "$scratch" -t commands "$@")
  compiled=$(grep -c -- ' -c ' <<<"$plan" || true)
  tests=$(grep -- ' -c ' <<<"$plan" | grep -E -- '-c [^ ]*/(tests|testing|fuzz|bench)/' || true)
  if [[ -n "$tests" ]]; then
    echo "./run.sh $program would compile $(wc -l <<<"$tests") test sources, among them:" >&2
    echo "$tests" | sed 's/.* -c /  /' | head -5 >&2
    status=1
  elif [[ "$compiled" -eq 0 ]]; then
    echo "./run.sh $program: ninja plans no compilation at all (the check saw nothing)" >&2
    status=1
  else
    echo "./run.sh $program: $compiled compile units, no test"
  fi
done
rm -rf "$scratch"
exit "$status"
