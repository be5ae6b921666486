#!/usr/bin/env bash
# A display of 256 colours (Xvfb at depth 8, where SDL has no window surface): the player
# dialog and the colour-depth message box are drawn readably, in cells of the display's own
# colour map, and the game ends when the box is dismissed.
#   eight_bit_test.sh GAME
set -uo pipefail

game=$(realpath "$1")
export QUORB_XVFB_SCREEN=1280x1024x8
source "$(cd "$(dirname "$0")" && pwd)/../sdl/xsession.sh"

export QUORB_DIR=$work/data
mkdir -p "$QUORB_DIR"
start_game "$work"
# The dialog shows as "Quorb" and takes its full caption a moment later.
if ! dialog=$(find_window "^Quorb( - Trials of Tiles - 4.0 by Tilwright)?$" 30); then
    echo "FAIL: no player dialog (the game $(kill -0 "$game_pid" 2>/dev/null && echo runs || echo ended))"
    xwininfo -root -tree | grep -i quorb
    cat "$work/game.err" "$work/xvfb.log"
    exit 1
fi
focus "$dialog"
xdotool type --delay 20 Bob
xdotool key Return
box=$(find_window "^Seascan$") || { echo "FAIL: no colour-depth message box"; exit 1; }
sleep 0.5
keep_shot eight-bit-message-box
read -r x y < <(window_origin "$box")
read -r w h < <(window_size "$box")
# The box's grey face, and its letters in black on it.
grey=$(pixels_of_colour "$x" "$y" "$w" "$h" '#C0C0C0')
dark=$(dark_pixels "$x" "$y" "$w" "$h")
if [ "$grey" -gt $((w * h / 2)) ] && [ "$dark" -gt 300 ] && [ "$dark" -lt $((w * h / 4)) ]; then
    echo "the message box shows: $grey grey pixels, $dark dark ones, of $w x $h"
else
    fail "the message box is not readable: $grey grey pixels, $dark dark ones, of $w x $h"
fi
focus "$box"
xdotool key Return
if wait_game_end; then
    [ "$game_status" = 0 ] || fail "the game ended with $game_status"
else
    fail "the game did not end when the box was dismissed"
fi
[ "$failures" -eq 0 ] || { cat "$work/game.err"; exit 1; }
echo "eight-bit test passed"
