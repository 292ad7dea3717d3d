#!/usr/bin/env bash
# Installs what the web build and its browser tests need, only where missing:
# Debian's emscripten and Node, the tools to unpack Debian source packages,
# Chromium with its driver and Python's Selenium.
set -euo pipefail

packages=(
  emscripten nodejs dpkg-dev tcl cmake ninja-build python3
  libglm-dev nlohmann-json3-dev libstb-dev libgl-dev fonts-dejavu-core
  chromium chromium-driver python3-selenium python3-pil
)

# shellcheck source=scripts/debian_packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/debian_packages.sh"
install_missing_packages web-setup "${packages[@]}"
