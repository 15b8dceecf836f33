#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the programs need. Quick and
# silent when everything is already there; needs root (or sudo) only when something is missing.
#   scripts/deps.sh          what the build, the tests and the programs need (Open MPI too: the
#                            batch commands split a Monte Carlo run over processes under mpirun;
#                            Python's development files, pybind11, pytest and numpy for the
#                            Python modules kavro and tiven and their tests; venv and setuptools
#                            for the test of `pip install --no-build-isolation .`; mypy for the stubs; nlohmann's
#                            JSON headers for the result records' JSON)
#   scripts/deps.sh --fuzz   also clang and its runtime (libFuzzer, sanitizers) for scripts/fuzz.sh
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6printsupport6 qt6-qpa-plugins qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig fonts-liberation2 fonts-dejavu-core
  openmpi-bin libopenmpi-dev
  python3-dev pybind11-dev python3-pytest python3-numpy python3-venv python3-setuptools mypy
  nlohmann-json3-dev
)
if [[ "${1:-}" == "--fuzz" ]]; then
  # The runtime package is only recommended by clang, and recommendations are not installed.
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
