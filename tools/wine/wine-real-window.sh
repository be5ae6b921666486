#!/usr/bin/env bash
# The real-window game test of the Linux build, played by the Windows build under Xvfb and Wine.
#   tools/wine/wine-real-window.sh build-win/quorb.exe
here="$(cd "$(dirname "$0")" && pwd)"
export QUORB_WINE_EXE="$(realpath "$1")"
source "$here/wine-env.sh"
quorb_window_test "real-window test" bash "$here/../../tests/xvfb-game/game_test.sh" \
    "$here/quorb-under-wine.sh" wine
