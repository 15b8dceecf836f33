#!/usr/bin/env bash
# Builds everything into build-asan/ under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test there. Any report fails the run: UBSan and ASan stop at the first one, and a
# leak report makes the program's exit status non-zero. Leaks inside Qt and the font libraries
# it loads (not our code) are suppressed by scripts/lsan.supp.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${ASAN_BUILD_DIR:-$top/build-asan}"
jobs=$(nproc)

# GCC leaves the float-to-integer range check out of "undefined": asked for by name.
sanitizers="address,undefined,float-cast-overflow"
# -g1 keeps function names and line tables for the reports' stacks at a fifth of the disk of -g.
flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=$sanitizers -fno-sanitize-recover=all"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" >/dev/null
cmake --build "$build" --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
cd "$build"
if ctest --output-on-failure --parallel "$(nproc)" --timeout 1200 --output-junit sanitize-junit.xml; then
  exit 0
fi
# LeakSanitizer stops every thread of a process at its exit through a tracer of its own; now and
# then that tracer dies of a signal ("LeakSanitizer has encountered a fatal error") in a test
# that passed, with no report about the program. Such a test, and only such, runs once more;
# any other failure, or the same one again, fails the run.
again=$(python3 - sanitize-junit.xml <<'PY'
import re, sys, xml.etree.ElementTree as tree
failed, again = [], []
for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    if case.get("status") in ("run", "pass", "disabled", "notrun") and case.find("failure") is None:
        continue
    out = "".join(node.text or "" for node in case.iter("system-out"))
    (again if "LeakSanitizer has encountered a fatal error" in out else failed).append(case.get("name"))
print("" if failed else "|".join(re.escape(name) for name in again))
PY
)
if [[ -z "$again" ]]; then
  exit 1
fi
echo "Once more, after LeakSanitizer's tracer failed in them: $again"
ctest --output-on-failure --timeout 1200 -R "^($again)\$"
