#!/usr/bin/env bash
# Installs what building, playing and testing Murkhollow needs on Debian 12.
# Usage: scripts/install-deps.sh [play|web|test]
# Packages are installed without their recommends, so every package a test relies on is
# named here, recommends included: xfonts-base gives Xvfb the fonts a message box is
# drawn with (the X server only recommends it).
set -euo pipefail

play_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libpng-dev zlib1g-dev libgl-dev libgl1-mesa-dri
  libboost1.81-dev libpq-dev libsqlite3-dev libssl-dev
)
web_packages=(
  cmake make emscripten libstb-dev python3
)
test_packages=(
  googletest libgtest-dev python3 libcpp-httplib-dev
  libfreetype-dev fonts-dejavu-core libcairo2-dev
  libx11-dev xvfb x11-xkb-utils xkb-data xdotool x11-utils x11-apps imagemagick openbox
  xfonts-base
  clang-14 libclang-rt-14-dev valgrind desktop-file-utils
  unicode-data
  dpkg-dev file lintian appstream
  "${web_packages[@]}" chromium chromium-driver python3-selenium
  postgresql wrk
)

case "${1:-play}" in
  web) packages=("${web_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${test_packages[@]}") ;;
  *) packages=("${play_packages[@]}") ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
