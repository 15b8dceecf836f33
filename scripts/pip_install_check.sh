#!/usr/bin/env bash
# Checks that `pip install --no-build-isolation .` installs the modules kavro and tiven into a
# virtual environment and that they import there, from outside the source tree, with the
# project's version. The environment sees the system's packages (numpy, setuptools: no
# download); the build reuses the given CMake build folder, so only what is out of date builds.
#   scripts/pip_install_check.sh <python> <source folder> <cmake build folder> <scratch folder>
#                                [NAME=VALUE ...]
# The NAME=VALUE settings are the environment of the Python that imports the installed modules
# (a sanitizer build's preload: its modules need the sanitizer's runtime loaded first); pip and
# the build it starts run without them.
set -euo pipefail
python="$1"
source="$2"
build="$3"
scratch="$4"
shift 4
rm -rf "$scratch"
"$python" -m venv --system-site-packages "$scratch/venv"
FS_CMAKE_BUILD_DIR="$build" "$scratch/venv/bin/python" -m pip install -q --no-build-isolation \
  --no-deps --no-index --disable-pip-version-check "$source"
cd "$scratch"
version=$(sed -n 's/^project([A-Za-z]* VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
env "$@" "$scratch/venv/bin/python" - "$version" "$build" <<'PY'
import filecmp, pathlib, sys
import kavro, tiven
for module in (kavro, tiven):
    where = pathlib.Path(module.__file__).resolve()
    assert "venv" in where.parts, f"{module.__name__} imported from {where}, not the environment"
    assert module.__version__ == sys.argv[1], (module.__name__, module.__version__, sys.argv[1])
    # The module of this build folder, not one a former install left in setuptools' folder.
    built = pathlib.Path(sys.argv[2]) / "python" / where.name
    assert filecmp.cmp(where, built, shallow=False), f"{where} is not {built}"
print("kavro", kavro.__version__, "and tiven imported from the virtual environment")
PY
"$scratch/venv/bin/python" -m pip uninstall -q -y kavro-tiven
rm -rf "$scratch"
