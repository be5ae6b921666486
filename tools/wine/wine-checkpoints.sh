#!/usr/bin/env bash
# The checkpoint test of the real window (tests/frames/checkpoints_test.sh), played by the Windows
# build under Xvfb and Wine: at each checkpoint of one game, the client area of the window in
# front equals the headless runner's picture of it, pixel for pixel. The runner is built for this
# machine, beside the script tests' build.
#   tools/wine/wine-checkpoints.sh build-win [2]
# With 2 the game plays doubled on a 2560 x 1440 screen, with Wine set to 192 dots per inch
# (200 %) in a prefix of its own beside the usual one.
build="$(cd "${1:-build-win}" && pwd)"
scale=${2:-1}
here="$(cd "$(dirname "$0")" && pwd)"
export QUORB_WINE_EXE="$build/quorb.exe"
if [ "$scale" = 2 ]; then
    export QUORB_WINEPREFIX="${QUORB_WINEPREFIX:-$HOME/.cache/quorb/wine}-192dpi"
fi
source "$here/wine-env.sh"
if [ "$scale" = 2 ]; then
    quorb_wine_prefix || { echo "FAIL: no Wine prefix"; exit 1; }
    for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
        wine reg add "$key" /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
    done
    wineserver -w
fi
quorb_host_build "$build" quorb-script || exit 1
quorb_window_test "checkpoint test" bash "$here/../../tests/frames/checkpoints_test.sh" \
    "$here/quorb-under-wine.sh" "$host/tools/quorb-script/quorb-script" "$scale"
