#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test the game. Only installs what is
# missing, so a machine that has everything is not touched.
set -euo pipefail

packages=(cmake make g++ pkg-config libgtest-dev libbenchmark-dev libsdl2-dev
          nlohmann-json3-dev xvfb xdotool x11-utils openbox xclip
          imagemagick libx11-dev libxtst-dev zlib1g-dev ffmpeg libxext-dev python3
          clang libclang-rt-14-dev
          desktop-file-utils appstream man-db lintian dpkg-dev fakeroot file)

# `install-deps.sh windows`: the cross compiler too, for `make windows` only.
if [ "${1:-}" = windows ]; then
    packages+=(g++-mingw-w64-i686 g++-mingw-w64-i686-win32 binutils-mingw-w64-i686 googletest zip
               libz-mingw-w64-dev)
fi

# `install-deps.sh web`: emscripten for `make web`, brotli for its compressed copies, and
# Chromium for the page's tests.
if [ "${1:-}" = web ]; then
    packages+=(emscripten nodejs chromium python3 brotli)
fi

# `install-deps.sh bench`: the peer the screen benchmark measures the game against.
if [ "${1:-}" = bench ]; then
    packages+=(sgt-puzzles)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
