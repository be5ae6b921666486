#!/usr/bin/env bash
# The board by the keys and a click taken back, in a real window. First game: a button pressed
# on a cell and released outside the window, over the menu bar and over the window's frame is no
# click (the profile saved at the close counts none). Second game: the same new player solves
# Training 1 to 3 with the arrows, Space and Shift+Space alone, the cursor's outline showing on
# the screen where the keys put it and going when the mouse comes over the board.
#   keys_test.sh QUORB [wine]   wine: QUORB starts quorb.exe under Wine
#                               (tools/wine/quorb-under-wine.sh), which draws its own frames
set -uo pipefail

game=$(realpath "$1")
mode=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sdl/xsession.sh"

if [ "$mode" = wine ]; then
    play=$work/play
    start=$play
else
    export XDG_DATA_HOME=$work/data
    unset QUORB_DIR
    play=$XDG_DATA_HOME/quorb
    start=$work/start
fi
mkdir -p "$start"
profile=$play/Kira.ply
word() { od -An -t d4 -j "$1" -N 4 "$profile" | tr -d ' '; }
CURSOR="#FFE000"

# A cell's colour shows inside its frame, clear of the cursor's outline.
cell_colour() { screen_pixel $((board_x + $1 % 4 * 99 + 8)) $((board_y + $1 / 4 * 99 + 8)); }
red_cells() { pixels_of_colour "$board_x" "$board_y" 396 396 "#FF0000"; }
outline_pixels() { pixels_of_colour "$board_x" "$board_y" 396 396 "$CURSOR"; }

close_game() {
    if [ "$mode" = wine ]; then
        click_wine_close_box "$main"
    else
        focus "$main"
        xdotool key alt+F4
    fi
    wait_game_end || fail "the game did not end when its window was closed"
}

# --- the first game: releases away from the board ---
start_game "$start"
player=$(find_window "^Quorb - Trials of Tiles - 4.0 by Tilwright\$") || { echo "FAIL: no player dialog"; exit 1; }
focus "$player"
xdotool type Kira
xdotool key Return
main=$(find_window "^Training: 01 - Go Ahead Make Me Red\$") || { echo "FAIL: no board"; exit 1; }
close_dialog "^Go Ahead Make Me Red\$" || echo "note: no intro dialog came up"
sleep 0.3
find_board "$main"
read -r wx wy < <(window_origin "$main")
# The frame's title bar: the window manager's above the window, or Wine's own inside it.
frame_y=$((wy - 8))
[ "$mode" = wine ] && frame_y=$((wy + 8))
red_before=$(red_cells)
# In Training 1 any left click that counts turns the whole board red; a right one shakes it.
for button in 1 3; do
    for away in "780 590" "$((board_x + 200)) $((board_y - 8))" "$((board_x + 200)) $frame_y"; do
        xdotool mousemove $((board_x + 148)) $((board_y + 148)) mousedown "$button"
        sleep 0.1
        # shellcheck disable=SC2086
        xdotool mousemove $away
        sleep 0.1
        xdotool mouseup "$button"
        sleep 0.4
        [ "$(red_cells)" = "$red_before" ] || fail "a release at $away (button $button) changed the board"
        if xdotool search --onlyvisible --name "^Congratulations\$" >/dev/null 2>&1; then
            fail "a release at $away solved the puzzle"
            close_dialog "^Congratulations\$"
        fi
    done
done
keep_shot keys-after-releases
close_game
[ "$(word 24)" = 0 ] || fail "releases away from the board were counted: clickCount is $(word 24)"
[ "$(word 52)" = 0 ] || fail "the first puzzle is no longer the one played: puzzleIndex $(word 52)"

# --- the second game: Training 1 to 3 by the keys ---
start_game "$start"
player=$(find_window "^Quorb - Trials of Tiles - 4.0 by Tilwright\$") || { echo "FAIL: no player dialog"; exit 1; }
focus "$player"
xdotool key Return
main=$(find_window "^Training: 01") || { echo "FAIL: no board the second time"; exit 1; }
close_dialog "^Go Ahead Make Me Red\$" || echo "note: no intro dialog came up"
sleep 0.3
# The pointer away from the board, so only the keys speak.
xdotool mousemove 790 10
find_board "$main"
focus "$main"
[ "$(outline_pixels)" = 0 ] || fail "the cursor shows before a board key was used"
xdotool key Up
sleep 0.3
[ "$(screen_pixel $((board_x + 3)) $((board_y + 3)))" = "$CURSOR" ] ||
    fail "the first key did not show the cursor on the first cell"
xdotool key Right
sleep 0.3
keep_shot keys-cursor-on-cell-1
[ "$(screen_pixel $((board_x + 99 + 3)) $((board_y + 3)))" = "$CURSOR" ] ||
    fail "Right did not move the cursor to the second cell"
[ "$(screen_pixel $((board_x + 3)) $((board_y + 3)))" != "$CURSOR" ] || fail "the first cell kept the outline"
xdotool mousemove $((board_x + 250)) $((board_y + 250))
sleep 0.3
[ "$(outline_pixels)" = 0 ] || fail "the cursor stayed when the mouse came over the board"
xdotool mousemove 790 10
pos=10 # the cell the mouse was last over
# Moves the cursor from cell $pos to cell $1 by the arrows, showing it first when it is hidden.
go_to() {
    local target=$1 k
    [ "$(outline_pixels)" -gt 0 ] || xdotool key Up
    for ((k = pos % 4; k < target % 4; k++)); do xdotool key Right; done
    for ((k = pos % 4; k > target % 4; k--)); do xdotool key Left; done
    for ((k = pos / 4; k < target / 4; k++)); do xdotool key Down; done
    for ((k = pos / 4; k > target / 4; k--)); do xdotool key Up; done
    pos=$target
}
# Turns every cell red with Space, in order: Training 2 takes any order, Training 3 this one.
redden_in_order() {
    local cell
    for cell in $(seq 0 15); do
        [ "$(cell_colour "$cell")" = "#FF0000" ] && continue
        go_to "$cell"
        xdotool key space
        for _ in $(seq 50); do [ "$(cell_colour "$cell")" = "#FF0000" ] && break; sleep 0.05; done
        [ "$cell" = 15 ] || [ "$(cell_colour "$cell")" = "#FF0000" ] || fail "Space did not turn cell $cell red"
    done
}

# Training 1: Shift+Space is refused (the board shakes), Space solves it.
go_to 5
xdotool key shift+space
sleep 0.8
xdotool key space
close_dialog "^Congratulations\$" || fail "Space did not solve Training 1"
close_dialog "^Now Go Ahead and Make Me Red\$" || echo "note: no intro for the second puzzle"
main=$(find_window "^Training: 02") || fail "the second puzzle did not start"
focus "$main"
redden_in_order
close_dialog "^Congratulations\$" || fail "the keys did not solve Training 2"
close_dialog "^Order in the Court\$" || echo "note: no intro for the third puzzle"
main=$(find_window "^Training: 03") || fail "the third puzzle did not start"
focus "$main"
redden_in_order
close_dialog "^Congratulations\$" || fail "the keys did not solve Training 3"
main=$(find_window "^Training: 04") || fail "the fourth puzzle did not start"
close_dialog "^I before E except after C\$" || echo "note: no intro for the fourth puzzle"
keep_shot keys-training-4
close_game
for k in 0 1 2; do
    [ "$(word $((252 + 4 * k)))" = 1 ] || fail "Training $((k + 1)) is not marked solved"
done
[ "$(word 52)" = 3 ] || fail "the game did not go on to Training 4: puzzleIndex $(word 52)"

if [ "$failures" -ne 0 ]; then
    echo "game stderr:"
    cat "$work/game.err"
    echo "$failures failed"
    exit 1
fi
echo "real-window keys test passed"
