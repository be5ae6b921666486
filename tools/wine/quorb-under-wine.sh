#!/usr/bin/env bash
# Starts the Windows game under Wine as if it were the Linux program, so the real-window test
# scripts can drive either: QUORB_WINE_EXE names quorb.exe, the arguments go with it. Wine ends
# with the game's exit code.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"
exec wine "${QUORB_WINE_EXE:?QUORB_WINE_EXE names quorb.exe}" "$@"
