#!/usr/bin/env bash
# Builds the libFuzzer programs of fuzz/ with clang (ASan and UBSan on) into build-fuzz/ and
# runs each target from its seeds. New inputs go to build-fuzz/corpus/<target>/, crash inputs
# to build-fuzz/artifacts/<target>/ (minimise one with -minimize_crash=1 and keep it in
# fuzz/crashes/<target>/ so that the replay test runs it).
#
#   scripts/fuzz.sh [runs [target ...]]     default: 1000000 runs of every target
#
# FUZZ_MAX_SECONDS caps each run (default 1800); FUZZ_JOBS the build's parallel jobs (4).
# Configuring build-fuzz with -DFS_FUZZ_TOLERATE_PENDING=ON steps around the faults whose crash
# inputs fuzz/pending.txt lists. Scratch files go to $TMPDIR (a tmpfs such as /dev/shm is fastest).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${FUZZ_BUILD_DIR:-$top/build-fuzz}"
runs="${1:-1000000}"
shift || true
"$top/scripts/deps.sh" --fuzz
if ! command -v clang++ >/dev/null; then
  echo "clang++ is needed for the fuzz targets (apt-get install clang libclang-rt-dev)" >&2
  exit 1
fi
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -gline-tables-only -DNDEBUG" -DCMAKE_CXX_COMPILER=clang++ -DFS_FUZZERS=ON
fi
cmake --build "$build" --target fuzzers --parallel "${FUZZ_JOBS:-4}"

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for dir in "$top"/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
status=0
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  echo "== $t"
  "$build/fuzz/fuzz_$t" -runs="$runs" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
    -max_total_time="${FUZZ_MAX_SECONDS:-1800}" -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t/" "$build/corpus/$t" "$top/fuzz/corpus/$t" \
    2>&1 | tail -n 40 || status=1
done
exit $status
