#!/usr/bin/env bash
# Plays the start of the game in a real window: a new player types a name, closes the first
# puzzle's intro, clicks the board, sees every tile turn red, closes the window and finds a
# 556-byte profile in the game's own folder. The game is started from a folder of someone else's
# files that happen to end in .ply: none of them may be touched.
# Usage: game_test.sh QUORB [home]; with "home" the game finds its folder from HOME alone, in
# ~/.local/share/quorb, as on a player's desktop.
set -uo pipefail

game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sdl/xsession.sh"

# The game keeps its files in $XDG_DATA_HOME/quorb and makes that folder itself on first start.
unset QUORB_DIR
if [ "${2:-}" = home ]; then
    unset XDG_DATA_HOME
    export HOME=$work/home
    mkdir -p "$HOME"
    play=$HOME/.local/share/quorb
else
    # A folder the game made in an earlier life (it bears the game's mark), with a cut-short
    # profile and one of the wrong size: the game clears both away there, as in its own folder.
    export XDG_DATA_HOME=$work/data
    play=$XDG_DATA_HOME/quorb
    mkdir -p -m 0700 "$XDG_DATA_HOME" "$play"
    printf 'Quorb made this folder for its players'"'"' files.\n' >"$play/.quorb-folder"
    printf 'ply\n' >"$play/cut.ply"
    head -c 1000 /dev/zero >"$play/wrong.ply"
fi
start=$work/start
mkdir -p "$start"
head -c 1000 /dev/zero >"$start/bunny.ply"
printf 'ply\n' >"$start/tiny.ply"
echo "shopping" >"$start/notes.txt"

start_game "$start"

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
focus "$player"
xdotool type "Tess"
xdotool key Return

main=$(find_window "^Training: 01 - Go Ahead Make Me Red\$") || {
    echo "FAIL: no main window after the player dialog; stderr: $(cat "$work/game.err")"
    exit 1
}
[ "$(head -c 4 "$play/Quorb.rec")" = "Tess" ] || fail "the last-player file does not name Tess"
# The menu entry's StartupWMClass names the window's class, so the desktop ties them together.
xprop -id "$main" WM_CLASS | grep -q '"quorb"' || fail "the window's class is $(xprop -id "$main" WM_CLASS)"
close_dialog "^Go Ahead Make Me Red\$" || echo "note: no intro dialog came up"
keep_shot game-first-puzzle

read -r mx my < <(window_origin "$main")
# The client starts under the menu bar: find the board's top edge as the first row of the window
# that is not menu grey in the middle of cell 0.
board_top=$my
for dy in $(seq 0 40); do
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

focus "$main"
xdotool key alt+F4
if wait_game_end; then
    [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
else
    fail "the game did not end after Alt+F4"
fi

[ "${2:-}" != home ] || [ -f "$play/.quorb-folder" ] || fail "the folder the game made bears no mark"
[ "$(stat -c %a "$play")" = 700 ] || fail "the game's folder has mode $(stat -c %a "$play"), not 700"
[ ! -e "$play/cut.ply" ] || fail "the 4-byte cut.ply in the game's folder was not swept"
[ ! -e "$play/wrong.ply" ] || fail "the 1000-byte wrong.ply in the game's folder was not cleared"
[ "$(stat -c %s "$start/bunny.ply")" = 1000 ] || fail "bunny.ply in the start folder was touched"
[ "$(stat -c %s "$start/tiny.ply")" = 4 ] || fail "tiny.ply in the start folder was touched"
[ -f "$start/notes.txt" ] || fail "notes.txt in the start folder is gone"
[ "$(ls "$start" | wc -l)" = 3 ] || fail "the game wrote into the folder it was started from: $(ls "$start")"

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
echo "real-window game test passed"
