#!/usr/bin/env bash
# The real-window keys test of the Linux build (releases away from the board, Training 1 to 3 by
# the keys), played by the Windows build under Xvfb and Wine.
#   tools/wine/wine-keys.sh build-win/quorb.exe
here="$(cd "$(dirname "$0")" && pwd)"
export QUORB_WINE_EXE="$(realpath "$1")"
source "$here/wine-env.sh"
quorb_window_test "keys test" bash "$here/../../tests/xvfb-game/keys_test.sh" \
    "$here/quorb-under-wine.sh" wine
