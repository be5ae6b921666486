#!/usr/bin/env bash
# The real-window game test of the Linux build, played by the Windows build under Xvfb and Wine.
#   tools/wine/wine-real-window.sh build-win/quorb.exe
here="$(cd "$(dirname "$0")" && pwd)"
export QUORB_WINE_EXE="$(realpath "$1")"
source "$here/wine-env.sh"
# A Wine server left by the headless runs keeps their display (none); the game needs one that
# starts on the test's own X server.
wineserver -k 2>/dev/null
wineserver -w 2>/dev/null
started=$(date +%s)
bash "$here/../../tests/windows/game_test.sh" "$here/quorb-under-wine.sh"
rc=$?
echo "real-window test under Wine: $(( $(date +%s) - started )) s"
exit $rc
