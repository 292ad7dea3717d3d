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

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
((${#missing[@]})) || exit 0

echo "web-setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo_cmd=(sudo)
  else
    echo "web-setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
