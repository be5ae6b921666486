#!/usr/bin/env bash
# The Windows build in a real window under Wine: a second copy in the same folder hands over to
# the first, a copy in another folder runs beside it; a new player types a name, closes the first
# puzzle's intro, clicks the board, sees every tile turn red, closes the window and finds a 556-byte
# profile; the next session's progress survives a log-off. Usage: game_test.sh QUORB, where QUORB
# starts quorb.exe under Wine (tools/wine/quorb-under-wine.sh). Wine draws its own window frames
# here (the window manager leaves its windows alone), so the keyboard focus is set on the X
# window itself.
set -uo pipefail

game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sdl/xsession.sh"

# QUORB_PLAY_DIR: the folder to start the game in (the unzipped folder of the Windows zip, say).
play=${QUORB_PLAY_DIR:-$work/play}
mkdir -p "$play"
profile=$play/Tess.ply
word() { od -An -t d4 -j "$1" -N 4 "$profile" | tr -d ' '; }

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

# A second copy in the same folder finds the first, asks it forward and ends.
timeout 30 bash -c 'cd "$1" && exec "$2"' _ "$play" "$game" >"$work/second.out" 2>&1
second=$?
[ "$second" -eq 0 ] || fail "a second copy did not hand over to the first (exit $second)"
kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended when the second started"
[ "$(xdotool search --onlyvisible --name '^Quorb - Trials of Tiles' 2>/dev/null | wc -l)" -eq 1 ] ||
    fail "a second player dialog came up"

# A copy in another folder of files is no second copy: it shows its own player dialog, and its
# Cancel ends it alone.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
(cd "$elsewhere" && exec "$game") >"$work/elsewhere.out" 2>&1 &
other_pid=$!
pids+=($other_pid)
other=""
for _ in $(seq 600); do
    other=$(xdotool search --onlyvisible --name "^Quorb - Trials of Tiles - 4.0 by Tilwright\$" 2>/dev/null |
        grep -vx "$player" | head -n1)
    [ -n "$other" ] && break
    kill -0 "$other_pid" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$other" ]; then
    fail "a copy in another folder showed no player dialog of its own"
else
    keep_shot game-two-folders
    focus "$other"
    xdotool key Escape
    wait_gone "$other" || fail "the other folder's player dialog did not close on Escape"
fi
for _ in $(seq 300); do kill -0 "$other_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$other_pid" 2>/dev/null && fail "the other folder's copy did not end"
kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended when a copy in another folder ran"
# The desktop's focus went with the other copy's dialog: a click on the title bar brings ours back.
# Wine may still be handing the other copy's window over, so click until our caption is the
# active one (Wine draws an inactive caption plain grey).
read -r px py < <(window_origin "$player")
for _ in $(seq 20); do
    xdotool mousemove --window "$player" 100 10 click 1
    focus "$player"
    sleep 0.2
    [ "$(screen_pixel $((px + 100)) $((py + 10)))" != "#808080" ] && break
done
xdotool type "Tess"
keep_shot game-name-typed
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

# The player closes the game with the close box Wine draws.
click_wine_close_box "$main"
if wait_game_end; then
    [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
else
    fail "the game did not end after its close box was clicked"
fi

if [ ! -f "$profile" ]; then
    fail "no profile was saved"
else
    size=$(stat -c %s "$profile")
    [ "$size" -eq 556 ] || fail "the profile has $size bytes, not 556"
    [ "$(word 20)" = 2 ] || fail "unlockedCount is $(word 20), not 2"
    [ "$(word 52)" = 1 ] || fail "puzzleIndex is $(word 52), not 1"
    [ "$(word 252)" = 1 ] || fail "the first puzzle is not marked solved"
fi

# Logging off: Windows may end the game as soon as it has answered, so the progress of this
# session (a click on the second puzzle) is on the disk by then.
clicks_before=$(word 24)
start_game "$play"
player=$(find_window "^Quorb - Trials of Tiles - 4.0 by Tilwright\$") || fail "no player dialog the second time"
if [ -n "$player" ]; then
    focus "$player"
    xdotool key Return
    main=$(find_window "^Training: 02 - Now Go Ahead and Make Me Red\$") ||
        fail "Tess did not come back to the second puzzle"
    close_dialog "^Now Go Ahead and Make Me Red\$" || echo "note: no intro for the second puzzle"
fi
if [ -n "${main:-}" ]; then
    # The second puzzle turns the clicked tile red: a tile that is not red yet, clicked, and
    # waited for until it shows red.
    find_board "$main"
    cx=$((board_x + 50)) cy=$((board_y + 50))
    for cell in $(seq 0 15); do
        cx=$((board_x + cell % 4 * 99 + 50)) cy=$((board_y + cell / 4 * 99 + 50))
        [ "$(screen_pixel $((cx - 35)) $((cy - 35)))" != "#FF0000" ] && break
    done
    red_before=$(pixels_of_colour "$board_x" "$board_y" 396 396 "#FF0000")
    xdotool mousemove "$cx" "$cy" click 1
    for _ in $(seq 100); do
        [ "$(pixels_of_colour "$board_x" "$board_y" 396 396 "#FF0000")" -gt $((red_before + 3000)) ] && break
        sleep 0.1
    done
    keep_shot game-before-log-off
    wineboot --end-session
    if wait_game_end; then
        [ "$(word 24)" = $((clicks_before + 1)) ] ||
            fail "the click before the log-off was lost: clickCount is $(word 24), was $clicks_before"
        [ "$(word 252)" = 1 ] || fail "the first puzzle is no longer marked solved"
    else
        fail "the game did not end at the log-off"
    fi
fi

if [ "$failures" -ne 0 ]; then
    echo "game stderr:"
    cat "$work/game.err"
    echo "$failures failed"
    exit 1
fi
echo "real-window game test under Wine passed"
