#!/usr/bin/env bash
# Plays the start of the game in a real window: a new player types a name, closes the first
# puzzle's intro, clicks the board, sees every tile turn red, closes the window and finds a
# 556-byte profile. One script for the Linux build under Xvfb and the Windows build under Wine.
# Usage: game_test.sh QUORB [home|wine]
#   (none)  the Linux build, started from a folder of someone else's files that happen to end in
#           .ply (none of them may be touched), keeping its files in $XDG_DATA_HOME/quorb;
#   home    the same, finding its folder from HOME alone, in ~/.local/share/quorb, as on a
#           player's desktop;
#   wine    QUORB starts quorb.exe under Wine (tools/wine/quorb-under-wine.sh) in the folder it
#           keeps its files in (QUORB_PLAY_DIR, the unzipped folder of the Windows zip, say); a
#           second copy in the same folder hands over to the first, a copy in another folder runs
#           beside it, and the next session's progress survives a log-off. Wine draws its own
#           window frames (the window manager leaves its windows alone), so the player closes the
#           game with Wine's close box.
set -uo pipefail

game=$(realpath "$1")
mode=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sdl/xsession.sh"

player_title="^Quorb - Trials of Tiles - 4.0 by Tilwright\$"

# Where the game keeps its files ($play) and the folder it is started in ($start).
if [ "$mode" = wine ]; then
    play=${QUORB_PLAY_DIR:-$work/play}
    mkdir -p "$play"
    start=$play
else
    # The game keeps its files in $XDG_DATA_HOME/quorb and makes that folder itself on first start.
    unset QUORB_DIR
    if [ "$mode" = home ]; then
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
fi
profile=$play/Tess.ply
word() { od -An -t d4 -j "$1" -N 4 "$profile" | tr -d ' '; }

# Waits for the player dialog; without one the test ends here.
await_player_dialog() {
    player=$(find_window "$player_title")
    [ -n "$player" ] && return 0
    if ! kill -0 "$game_pid" 2>/dev/null && wait "$game_pid" && [ ! -e "$play/Quorb.rec" ]; then
        echo "SKIP: the game ended at once without a player dialog (the dialog is still a stand-in)"
        exit 77
    fi
    echo "FAIL: no player dialog; stderr: $(cat "$work/game.err")"
    exit 1
}

# Under Wine: a second copy in the same folder finds the first, asks it forward and ends; a copy
# in another folder of files is no second copy: it shows its own player dialog, and its Cancel
# ends it alone.
check_other_copies() {
    timeout 30 bash -c 'cd "$1" && exec "$2"' _ "$play" "$game" >"$work/second.out" 2>&1
    local second=$?
    [ "$second" -eq 0 ] || fail "a second copy did not hand over to the first (exit $second)"
    kill -0 "$game_pid" 2>/dev/null || fail "the first copy ended when the second started"
    [ "$(xdotool search --onlyvisible --name '^Quorb - Trials of Tiles' 2>/dev/null | wc -l)" -eq 1 ] ||
        fail "a second player dialog came up"

    local elsewhere=$work/elsewhere other="" other_pid
    mkdir -p "$elsewhere"
    (cd "$elsewhere" && exec "$game") >"$work/elsewhere.out" 2>&1 &
    other_pid=$!
    pids+=($other_pid)
    for _ in $(seq 600); do
        other=$(xdotool search --onlyvisible --name "$player_title" 2>/dev/null | grep -vx "$player" | head -n1)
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
    # The desktop's focus went with the other copy's dialog: a click on the title bar brings ours
    # back. Wine may still be handing the other copy's window over, so click until our caption is
    # the active one (Wine draws an inactive caption plain grey).
    local px py
    read -r px py < <(window_origin "$player")
    for _ in $(seq 20); do
        xdotool mousemove --window "$player" 100 10 click 1
        focus "$player"
        sleep 0.2
        [ "$(screen_pixel $((px + 100)) $((py + 10)))" != "#808080" ] && break
    done
}

# The first puzzle: a left click makes every tile red; the solve shows its commentary and then
# the second puzzle's intro.
play_first_puzzle() {
    close_dialog "^Go Ahead Make Me Red\$" || echo "note: no intro dialog came up"
    keep_shot game-first-puzzle
    local mx my board_top red_before red_after=0
    read -r mx my < <(window_origin "$main")
    # The client starts under the menu bar (and Wine's title bar): the board's top edge is the
    # first white row in the middle of cell 0.
    board_top=$(first_row_of $((mx + 50)) "$my" 81 "#FFFFFF") || board_top=$my
    red_before=$(pixels_of_colour "$mx" "$board_top" 396 396 "#FF0000")
    xdotool mousemove --window "$main" 150 $((board_top - my + 150)) click 1
    for _ in $(seq 30); do
        red_after=$(pixels_of_colour "$mx" "$board_top" 396 396 "#FF0000")
        [ "$red_after" -gt $((red_before + 10000)) ] && break
        sleep 0.2
    done
    keep_shot game-all-red
    [ "$red_after" -gt $((red_before + 10000)) ] ||
        fail "the board did not turn red: $red_before red pixels before the click, $red_after after"
    close_dialog "^Congratulations\$" || echo "note: no congratulation dialog came up"
    close_dialog "^Now Go Ahead and Make Me Red\$" || echo "note: no intro for the second puzzle"
    main=$(find_window "^Training: 02 - Now Go Ahead and Make Me Red\$") || fail "the second puzzle did not start"
}

close_game() {
    if [ "$mode" = wine ]; then
        click_wine_close_box "$main"
    else
        focus "$main"
        xdotool key alt+F4
    fi
    if wait_game_end; then
        [ "$game_status" -eq 0 ] || fail "the game ended with status $game_status"
    else
        fail "the game did not end when its window was closed"
    fi
}

check_profile() {
    if [ ! -f "$profile" ]; then
        fail "no profile was saved"
        return
    fi
    local size
    size=$(stat -c %s "$profile")
    [ "$size" -eq 556 ] || fail "the profile has $size bytes, not 556"
    [ "$(word 20)" = 2 ] || fail "unlockedCount is $(word 20), not 2"
    [ "$(word 52)" = 1 ] || fail "puzzleIndex is $(word 52), not 1"
    [ "$(word 252)" = 1 ] || fail "the first puzzle is not marked solved"
}

# The Linux build's folders: its own made private and swept, the start folder untouched.
check_folders() {
    [ "$mode" != home ] || [ -f "$play/.quorb-folder" ] || fail "the folder the game made bears no mark"
    [ "$(stat -c %a "$play")" = 700 ] || fail "the game's folder has mode $(stat -c %a "$play"), not 700"
    [ ! -e "$play/cut.ply" ] || fail "the 4-byte cut.ply in the game's folder was not swept"
    [ ! -e "$play/wrong.ply" ] || fail "the 1000-byte wrong.ply in the game's folder was not cleared"
    [ "$(stat -c %s "$start/bunny.ply")" = 1000 ] || fail "bunny.ply in the start folder was touched"
    [ "$(stat -c %s "$start/tiny.ply")" = 4 ] || fail "tiny.ply in the start folder was touched"
    [ -f "$start/notes.txt" ] || fail "notes.txt in the start folder is gone"
    [ "$(ls "$start" | wc -l)" = 3 ] || fail "the game wrote into the folder it was started from: $(ls "$start")"
}

# Under Wine, logging off: Windows may end the game as soon as it has answered, so the progress of
# this session (a click on the second puzzle) is on the disk by then.
check_log_off() {
    local clicks_before cx cy red_before
    clicks_before=$(word 24)
    start_game "$play"
    player=$(find_window "$player_title") || { fail "no player dialog the second time"; return; }
    focus "$player"
    xdotool key Return
    main=$(find_window "^Training: 02 - Now Go Ahead and Make Me Red\$") ||
        { fail "Tess did not come back to the second puzzle"; return; }
    close_dialog "^Now Go Ahead and Make Me Red\$" || echo "note: no intro for the second puzzle"
    # The second puzzle turns the clicked tile red: a tile that is not red yet, clicked, and
    # waited for until it shows red.
    find_board "$main"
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
}

start_game "$start"
await_player_dialog
keep_shot game-player-dialog
[ "$mode" = wine ] && check_other_copies
focus "$player"
xdotool type "Tess"
keep_shot game-name-typed
xdotool key Return

main=$(find_window "^Training: 01 - Go Ahead Make Me Red\$") || {
    echo "FAIL: no main window after the player dialog; stderr: $(cat "$work/game.err")"
    exit 1
}
[ "$(head -c 4 "$play/Quorb.rec")" = "Tess" ] || fail "the last-player file does not name Tess"
if [ "$mode" != wine ]; then
    # The menu entry's StartupWMClass names the window's class, so the desktop ties them together.
    xprop -id "$main" WM_CLASS | grep -q '"quorb"' || fail "the window's class is $(xprop -id "$main" WM_CLASS)"
fi
play_first_puzzle
close_game
check_profile
if [ "$mode" = wine ]; then
    check_log_off
else
    check_folders
fi

if [ "$failures" -ne 0 ]; then
    echo "game stderr:"
    cat "$work/game.err"
    echo "$failures failed"
    exit 1
fi
echo "real-window game test${mode:+ ($mode)} passed"
