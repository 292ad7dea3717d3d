#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine for Ride Missions: installs the packages
# the build needs (only those missing), then configures and builds into build/.
#   scripts/setup.sh            packages + release build in build/
#   BUILD_DIR=DIR CMAKE_ARGS="..." scripts/setup.sh   another build folder or flags
#   SETUP_SKIP_BUILD=1 scripts/setup.sh               packages only
# clang is for the fuzz targets only (scripts/fuzz.sh); the build itself uses g++.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${BUILD_DIR:-$here/build}"

packages=(
  g++ cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  libstb-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev libglm-dev
  fonts-dejavu-core
  clang libclang-rt-14-dev
)

# shellcheck source=scripts/debian_packages.sh
source "$here/scripts/debian_packages.sh"
install_missing_packages setup "${packages[@]}"

if [ "${SETUP_SKIP_BUILD:-0}" = "1" ]; then
  exit 0
fi

jobs="$(nproc 2>/dev/null || echo 2)"
# shellcheck disable=SC2086
cmake -S "$here" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$jobs"
