#!/usr/bin/env bash
# The reward dialog in a real window: Ctrl+C with no line selected puts all its lines on the
# desktop's clipboard, a line clicked and Ctrl+Insert puts that line alone; xclip reads them back
# while the dialog still holds the clipboard.
#   copy_test.sh PROBE   PROBE is quorb-reward-probe
set -uo pipefail
probe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
command -v xclip >/dev/null || { echo "SKIP: xclip is not installed (tools/install-deps.sh installs it)"; exit 77; }
export SDL_AUDIODRIVER=dummy

"$probe" >"$work/probe.out" 2>"$work/probe.err" &
game_pid=$!
pids+=($game_pid)
dialog=$(find_window "^You.ve solved Quorb" 30) || { echo "FAIL: no reward dialog: $(cat "$work/probe.err")"; exit 1; }
read -r _ _ lx ly high _ _ cw ch < <(tr ',\r' '  ' <"$work/probe.out" | head -n1)
# Where a frame drawn inside the window (Wine's) puts the client: below its caption, inside its
# border.
read -r ww wh < <(window_size "$dialog")
border=$(((ww - cw) / 2))
lx=$((lx + border)) ly=$((ly + wh - ch - border))
focus "$dialog"
sleep 0.3
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }

xdotool key ctrl+c
all=""
for _ in $(seq 50); do all=$(clipboard) && [ -n "$all" ] && break; sleep 0.1; done
[ "$(printf '%s\n' "$all" | wc -l)" -ge 15 ] || fail "Ctrl+C copied $(printf '%s\n' "$all" | wc -l) lines, not the dialog's 16"
[ "$(printf '%s\n' "$all" | head -n1)" = "If you are seeing this then you just solved Quorb - Trials of Tiles." ] ||
    fail "the copy does not start with the dialog's first line: $(printf '%s\n' "$all" | head -n1)"
code=$(printf '%s\n' "$all" | sed -n 13p)
[[ "$code" =~ ^[A-Z]{16}$ ]] || fail "line 13 of the copy is not the 16-letter code: '$code'"

# Line 13 (the check code) clicked, then Ctrl+Insert: that line alone.
xdotool mousemove --window "$dialog" $((lx + 20)) $((ly + 12 * high + high / 2)) click 1
sleep 0.2
xdotool key ctrl+Insert
one=""
for _ in $(seq 50); do one=$(clipboard) && [ "$one" != "$all" ] && break; sleep 0.1; done
[ "$one" = "$code" ] || fail "Ctrl+Insert on the selected line copied '$one', not '$code'"
keep_shot copy-reward-dialog

xdotool key Escape
wait_gone "$dialog" || fail "the reward dialog did not close on Escape"
if [ "$failures" -ne 0 ]; then
    cat "$work/probe.err"
    exit 1
fi
echo "real-window copy test passed"
