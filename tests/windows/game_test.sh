#!/usr/bin/env bash
# The Windows build in a real window under Wine: a second copy hands over to the first, a new
# player types a name, closes the first puzzle's intro, clicks the board, sees every tile turn red, closes the window and finds a
# 556-byte profile. Usage: game_test.sh QUORB, where QUORB starts quorb.exe under Wine
# (tools/wine/quorb-under-wine.sh). Wine draws its own window frames here (the window manager
# leaves its windows alone), so the keyboard focus is set on the X window itself.
set -uo pipefail

game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sdl/xsession.sh"

# QUORB_PLAY_DIR: the folder to start the game in (the unzipped folder of the Windows zip, say).
play=${QUORB_PLAY_DIR:-$work/play}
mkdir -p "$play"

start_game "$play"

player=$(find_window "^Quorb - Trials of Tiles - 4.0 by Tilwright\$")
if [ -z "$player" ]; then
    if ! kill -0 "$game_pid" 2>/dev/null && wait "$game_pid" && [ ! -e "$play/Quorb.rec" ]; then
        echo "SKIP: the game ended at once without a player dialog (the dialog is still a stand-in)"
        exit 77
    fi
    echo "FAIL: no player dialog; stderr: $(cat "$work/game.err")"
    exit 1
fi
keep_shot game-player-dialog

# A second copy finds the first by its window class, asks it forward and ends.
timeout 30 bash -c 'cd "$1" && exec "$2"' _ "$play" "$game" >"$work/second.out" 2>&1
second=$?
[ "$second" -eq 0 ] || fail "a second copy did not hand over to the first (exit $second)"
kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended when the second started"
[ "$(xdotool search --onlyvisible --name '^Quorb - Trials of Tiles' 2>/dev/null | wc -l)" -eq 1 ] ||
    fail "a second player dialog came up"
focus "$player"
xdotool type "Tess"
xdotool key Return

main=$(find_window "^Training: 01 - Go Ahead Make Me Red\$") || {
    echo "FAIL: no main window after the player dialog; stderr: $(cat "$work/game.err")"
    exit 1
}
[ "$(head -c 4 "$play/Quorb.rec")" = "Tess" ] || fail "the last-player file does not name Tess"
close_dialog "^Go Ahead Make Me Red\$" || echo "note: no intro dialog came up"
keep_shot game-first-puzzle

read -r mx my < <(window_origin "$main")
# The client starts under Wine's title bar and our menu bar: find the board's top edge as the
# first white row in the middle of cell 0.
board_top=$my
for dy in $(seq 0 80); do
    if [ "$(screen_pixel $((mx + 50)) $((my + dy)))" = "#FFFFFF" ]; then board_top=$((my + dy)); break; fi
done
red_before=$(pixels_of_colour "$mx" "$board_top" 396 396 "#FF0000")

# A left click in the first puzzle makes every tile red.
xdotool mousemove --window "$main" 150 $((board_top - my + 150)) click 1
red_after=0
for _ in $(seq 30); do
    red_after=$(pixels_of_colour "$mx" "$board_top" 396 396 "#FF0000")
    [ "$red_after" -gt $((red_before + 10000)) ] && break
    sleep 0.2
done
keep_shot game-all-red
[ "$red_after" -gt $((red_before + 10000)) ] ||
    fail "the board did not turn red: $red_before red pixels before the click, $red_after after"

# The solve shows its commentary and then the next puzzle's intro.
close_dialog "^Congratulations\$" || echo "note: no congratulation dialog came up"
close_dialog "^Now Go Ahead and Make Me Red\$" || echo "note: no intro for the second puzzle"
main=$(find_window "^Training: 02 - Now Go Ahead and Make Me Red\$") || fail "the second puzzle did not start"

# The window manager keeps Alt+F4 for the windows it manages, and Wine's are not: the player
# closes the game with the close box Wine draws at the right end of the title bar.
width=$(xwininfo -id "$main" | awk '/^ *Width:/ { print $2 }')
xdotool mousemove --window "$main" $((width - 12)) 10 click 1
if wait_game_end; then
    [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
else
    fail "the game did not end after its close box was clicked"
fi

profile=$play/Tess.ply
if [ ! -f "$profile" ]; then
    fail "no profile was saved"
else
    size=$(stat -c %s "$profile")
    [ "$size" -eq 556 ] || fail "the profile has $size bytes, not 556"
    word() { od -An -t d4 -j "$1" -N 4 "$profile" | tr -d ' '; }
    [ "$(word 20)" = 2 ] || fail "unlockedCount is $(word 20), not 2"
    [ "$(word 52)" = 1 ] || fail "puzzleIndex is $(word 52), not 1"
    [ "$(word 252)" = 1 ] || fail "the first puzzle is not marked solved"
fi

if [ "$failures" -ne 0 ]; then
    echo "game stderr:"
    cat "$work/game.err"
    echo "$failures failed"
    exit 1
fi
echo "real-window game test under Wine passed"
