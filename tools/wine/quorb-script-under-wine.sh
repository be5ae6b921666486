#!/usr/bin/env bash
# Starts the Windows quorb-script under Wine as if it were the Linux program: the same arguments,
# standard input and exit code. QUORB_WINE_SCRIPT_EXE names quorb-script.exe. A Windows program
# ends its lines with CR LF; the scripts' readers want the lines themselves.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/wine-env.sh"
# Standard error goes through a file, so all of it is out before we end.
errors=$(mktemp)
wine "${QUORB_WINE_SCRIPT_EXE:?QUORB_WINE_SCRIPT_EXE names quorb-script.exe}" "$@" 2>"$errors" |
    tr -d '\r'
status=${PIPESTATUS[0]}
tr -d '\r' <"$errors" >&2
rm -f "$errors"
exit "$status"
