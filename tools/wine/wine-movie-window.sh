#!/usr/bin/env bash
# The real-window movie test of the Linux build, recorded by the Windows quorb-script and played
# by the Windows game (a movie's file named on its command line) under Xvfb and Wine.
#   tools/wine/wine-movie-window.sh build-win
build="$(cd "${1:-build-win}" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
export QUORB_WINE_EXE="$build/quorb.exe"
export QUORB_WINE_SCRIPT_EXE="$build/tools/quorb-script/quorb-script.exe"
source "$here/wine-env.sh"
quorb_window_test "movie test" bash "$here/../../tests/xvfb-game/movie_test.sh" \
    "$here/quorb-under-wine.sh" "$here/quorb-script-under-wine.sh"
