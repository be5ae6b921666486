#!/usr/bin/env bash
# The checkpoint test of the real window (tests/frames/checkpoints_test.sh), played by the Windows
# build under Xvfb and Wine: at each checkpoint of one game, the client area of the window in
# front equals the headless runner's picture of it, pixel for pixel. The runner is built for this
# machine, beside the script tests' build.
#   tools/wine/wine-checkpoints.sh build-win
build="$(cd "${1:-build-win}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
export QUORB_WINE_EXE="$build/quorb.exe"
source "$here/wine-env.sh"
quorb_host_build "$build" quorb-script || exit 1
quorb_window_test "checkpoint test" bash "$here/../../tests/frames/checkpoints_test.sh" \
    "$here/quorb-under-wine.sh" "$host/tools/quorb-script/quorb-script"
