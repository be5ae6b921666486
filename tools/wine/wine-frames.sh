#!/usr/bin/env bash
# The frame-capture test of the real window (tests/frames), played by the Windows build under
# Xvfb and Wine. The grabber and the script runner that makes the colour puzzle's player are
# built for this machine, beside the script tests' build.
#   tools/wine/wine-frames.sh build-win
build="$(cd "${1:-build-win}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
export QUORB_WINE_EXE="$build/quorb.exe"
export QUORB_WINDOW_TEST_EXE="$build/tests/windows/quorb-test-win32.exe"
source "$here/wine-env.sh"
quorb_host_build "$build" quorb-frame-grab quorb-script || exit 1
quorb_window_test "frame-capture test" bash "$root/tests/frames/frames_test.sh" \
    "$here/quorb-under-wine.sh" "$host/tests/frames/quorb-frame-grab" \
    "$host/tools/quorb-script/quorb-script"
