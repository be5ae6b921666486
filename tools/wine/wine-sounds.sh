#!/usr/bin/env bash
# The sound test of the real window (tests/audio-out), played by the Windows build under Xvfb and
# Wine: PlaySound must get the click, the no-no and the fanfare in the order the SDL build plays
# them. The checker and the script runner that makes the player are built for this machine,
# beside the script tests' build.
#   tools/wine/wine-sounds.sh build-win
build="$(cd "${1:-build-win}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
export QUORB_WINE_EXE="$build/quorb.exe"
source "$here/wine-env.sh"
quorb_host_build "$build" quorb-sound-check quorb-script || exit 1
quorb_window_test "sound test" bash "$root/tests/audio-out/sound_test.sh" \
    "$here/quorb-under-wine.sh" "$host/tests/audio-out/quorb-sound-check" \
    "$host/tools/quorb-script/quorb-script"
rc=$?
wineserver -k 2>/dev/null
exit $rc
