#!/usr/bin/env bash
# Installs 32-bit Wine from Debian when it is missing. Fails (exit 1) when it cannot.
set -euo pipefail
if command -v wine >/dev/null && dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null |
        grep -q 'install ok installed'; then
    exit 0
fi
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please install as root: wine wine32:i386" >&2; exit 1; }
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
$sudo apt-get update -qq
$sudo apt-get install -y -qq wine wine32:i386
