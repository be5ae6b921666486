#!/usr/bin/env bash
# Records the board of the game in a real window, frame by frame, while a new player's first
# clicks play: a refused click's shake must show its offsets and leave the board exactly as it
# was, a solve's zoom must grow the face frame by frame. A second start, on a colour puzzle,
# checks that a cell's colour rings all show one after the other.
#   frames_test.sh GAME GRABBER SCRIPT   GAME starts the game (the Linux program, or a script
#                                        that starts quorb.exe under Wine); SCRIPT is
#                                        quorb-script, which makes the colour puzzle's player
set -uo pipefail

game=$(realpath "$1")
grab=$(realpath "$2")
runner=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sdl/xsession.sh"
source "$here/player.sh"
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
frames() { python3 "$here/frames.py" "$@"; }

export XDG_DATA_HOME=$work/data
play=$work/play
mkdir -p "$play"

# The Linux game starts as on a desktop with no sound device and no web handler (no xdg-open on
# its path): it must say nothing on the terminal all the same.
wine_game=0
case "$game" in *wine*) wine_game=1 ;; esac
mkdir -p "$work/bare-path"
start_game() {
    if [ "$wine_game" = 1 ]; then
        (cd "$play" && exec "$game") >"$work/game.out" 2>"$work/game.err" &
    else
        (cd "$play" && exec env -u SDL_AUDIODRIVER PATH="$work/bare-path" "$game") \
            >"$work/game.out" 2>"$work/game.err" &
    fi
    game_pid=$!
    pids+=($game_pid)
}

# record NAME: starts recording the board; stop_recording NAME ends it.
record() {
    rm -f "$work/$1.stop"
    "$grab" "$work/$1.rec" "$board_x" "$board_y" 396 396 "$work/$1.stop" >"$work/$1.log" 2>&1 &
    grab_pid=$!
    # The board as it is before the move: the recording's first picture, waited for.
    local first=$((12 + 8 + 396 * 396 * 4))
    for _ in $(seq 200); do
        [ "$(stat -c %s "$work/$1.rec" 2>/dev/null || echo 0)" -ge "$first" ] && return 0
        sleep 0.05
    done
    fail "the grabber recorded nothing in 10 s: $(cat "$work/$1.log")"
}
# settle NAME: waits (up to 15 s) until the recording has taken no new picture for half a second,
# so the animation has run to its end on the screen, however slowly the machine draws it.
settle() {
    local before now
    before=$(stat -c %s "$work/$1.rec" 2>/dev/null || echo 0)
    for _ in $(seq 30); do
        sleep 0.5
        now=$(stat -c %s "$work/$1.rec" 2>/dev/null || echo 0)
        [ "$now" = "$before" ] && return 0
        before=$now
    done
}
stop_recording() {
    touch "$work/$1.stop"
    wait "$grab_pid"
    cp "$work/$1.rec" "${QUORB_SHOT_DIR:-/nonexistent}/" 2>/dev/null
}

# Alt+F4 where the window manager manages the window; where Wine draws the frame itself, the
# close box at the right end of its title bar.
quit_game() {
    focus "$1"
    xdotool key alt+F4
    for _ in $(seq 40); do kill -0 "$game_pid" 2>/dev/null || return 0; sleep 0.05; done
    click_wine_close_box "$1"
    for _ in $(seq 200); do kill -0 "$game_pid" 2>/dev/null || return 0; sleep 0.05; done
    fail "the game did not end on Alt+F4 or its close box"
}

# --- a new player: a refused click, then the solve ---
start_game
player=$(find_window "^Quorb - Trials of Tiles - 4.0 by Tilwright\$") || {
    echo "FAIL: no player dialog; stderr: $(cat "$work/game.err")"; exit 1; }
# The player dialog comes before any other window of the game: it keeps its task-bar entry.
[ "$wine_game" = 1 ] || [[ "$(xprop -id "$player" _NET_WM_STATE)" != *SKIP_TASKBAR* ]] ||
    fail "the player dialog, the game's only window, has no task-bar entry"
focus "$player"
xdotool type "Frames"
xdotool key Return
main=$(find_window "^Training: 01 - Go Ahead Make Me Red\$") || { echo "FAIL: no main window"; exit 1; }
if [ "$wine_game" = 0 ]; then
    # What the window manager is told: the intro is a dialog of the main window, with no entry
    # of its own in the task bar; neither can be maximised; minimising the dialog takes the main
    # window along, so the board is never left without its dialog in sight.
    intro=$(find_window "^Go Ahead Make Me Red\$") || fail "no intro dialog"
    props() { xprop -id "$1" "$2" 2>/dev/null; }
    [[ "$(props "$intro" WM_TRANSIENT_FOR)" == *"$(printf '0x%x' "$main")"* ]] ||
        fail "the intro is not a dialog of the main window: $(props "$intro" WM_TRANSIENT_FOR)"
    [[ "$(props "$intro" _NET_WM_WINDOW_TYPE)" == *_NET_WM_WINDOW_TYPE_DIALOG* ]] ||
        fail "the intro's window type: $(props "$intro" _NET_WM_WINDOW_TYPE)"
    [[ "$(props "$intro" _NET_WM_STATE)" == *SKIP_TASKBAR* ]] ||
        fail "the intro has a task-bar entry of its own"
    [[ "$(props "$main" _NET_WM_STATE)" != *SKIP_TASKBAR* ]] || fail "the main window has no task-bar entry"
    for w in "$main" "$intro"; do
        [[ "$(props "$w" _NET_WM_ALLOWED_ACTIONS)" != *MAXIMIZE* ]] || fail "window $w can be maximised"
        [[ "$(props "$w" _NET_WM_ICON)" == *"Icon (16 x 16)"* ]] || fail "window $w has no 16-pixel icon"
    done
    # The Motif hints every desktop reads: no maximise function or button on either window, and
    # no minimise on the dialog. (Openbox still draws its buttons, greyed out: it lets no hint
    # take a button away, and keeps a minimise for any dialog.)
    motif_allows() { # WINDOW FUNCTION-BITS DECORATION-BITS: whether any of those bits is set
        local hints functions decorations
        hints=$(props "$1" _MOTIF_WM_HINTS | sed -n 's/^[^=]*= *//p')
        IFS=', ' read -r _ functions decorations _ <<<"$hints"
        [ -n "$decorations" ] || return 2
        (((functions & $2) || (decorations & $3)))
    }
    motif_allows "$main" 16 64; [ $? = 1 ] ||
        fail "the main window's Motif hints allow maximising: $(props "$main" _MOTIF_WM_HINTS)"
    motif_allows "$intro" $((8 | 16)) $((32 | 64)); [ $? = 1 ] ||
        fail "the intro's Motif hints allow minimising or maximising: $(props "$intro" _MOTIF_WM_HINTS)"
    xdotool windowminimize "$intro"
    iconic() { [[ "$(props "$1" WM_STATE)" == *Iconic* ]]; }
    for _ in $(seq 50); do iconic "$intro" && break; sleep 0.05; done
    if iconic "$intro"; then
        for _ in $(seq 100); do iconic "$main" && break; sleep 0.05; done
        iconic "$main" || fail "the intro was minimised away from its main window"
    fi
    xdotool windowactivate --sync "$main" 2>/dev/null
    xdotool windowactivate --sync "$intro" 2>/dev/null
    sleep 0.3
fi
close_dialog "^Go Ahead Make Me Red\$" || echo "note: no intro dialog came up"
sleep 0.3
find_board "$main"

# The shake shows its 50 pictures 8 ms apart; a grabber on a busy machine may still miss some:
# up to three refused clicks, each of which must end with the board at rest, and one of which
# must show at least 30 offsets one after the other over 300 to 500 ms.
shaken=0
xdotool mousemove --window "$main" 150 $((board_y - $(window_origin "$main" | cut -d' ' -f2) + 150))
for attempt in 1 2 3; do
    record shake
    xdotool click 3
    sleep 0.2
    settle shake
    stop_recording shake
    verdict=$(frames shake "$work/shake.rec") && shaken=1
    echo "$verdict"
    [[ "$verdict" != *"does NOT rest"* ]] || fail "the board did not come to rest after the shake"
    [ "$shaken" = 1 ] && break
done
[ "$shaken" = 1 ] || fail "the shake did not reach the screen as it should"

record zoom
xdotool click 1
find_window "^Congratulations\$" >/dev/null || fail "no congratulation dialog after the solve"
stop_recording zoom
frames zoom "$work/zoom.rec" || fail "the zoom did not reach the screen as it should"
close_dialog "^Congratulations\$"
close_dialog "^Now Go Ahead and Make Me Red\$"
main=$(find_window "^Training: 02") || fail "the second puzzle did not start"
if [ "$wine_game" = 0 ]; then
    # The web page item on the menu bar, with nothing to open it: the address is shown instead.
    focus "$main"
    read -r _ wy < <(window_origin "$main")
    xdotool mousemove --window "$main" 200 $((board_y - wy - 10)) click 1
    if find_window "^Web Page\$" >/dev/null; then
        keep_shot frames-web-page-box
        close_dialog "^Web Page\$"
    else
        fail "no message box when the web page could not be opened"
    fi
fi
quit_game "$main"
wait "$game_pid" 2>/dev/null
if [ "$wine_game" = 0 ] && [ -s "$work/game.err" -o -s "$work/game.out" ]; then
    fail "the game printed on the terminal: $(cat "$work/game.out" "$work/game.err" | head -5)"
fi

# --- a colour puzzle: a player who has the first seven puzzles open chooses the seventh ---
ring_player=$work/rings
make_player "$ring_player" Rings 7 40017 || fail "could not make the colour puzzle's player"
mkdir -p "$XDG_DATA_HOME/quorb"
cp "$ring_player/Rings.ply" "$ring_player/Quorb.rec" "$XDG_DATA_HOME/quorb/"
cp "$ring_player/Rings.ply" "$ring_player/Quorb.rec" "$play/"
start_game
player=$(find_window "^Quorb - Trials of Tiles - 4.0 by Tilwright\$") || fail "no player dialog"
focus "$player"
xdotool key Return
main=$(find_window "Chromo 1") || fail "the colour puzzle did not start"
close_dialog "^Chromo 1 - Once Upon a Time\$" || echo "note: no intro dialog came up"
sleep 0.3
find_board "$main"
record rings
# Column 1's colour steps down from blue to green: its top cell is drawn ring by ring, 50 ms a
# ring (a cell that turns red has no rings).
xdotool mousemove --window "$main" 150 $((board_y - $(window_origin "$main" | cut -d' ' -f2) + 50)) click 1
sleep 0.2
settle rings
stop_recording rings
frames rings "$work/rings.rec" 5 || fail "the colour rings did not all reach the screen"
# The screen shows what the game drew, pixel for pixel: the same moments played on the headless
# backend give the same board, before the click and after it.
headless=$work/rings-headless
mkdir -p "$headless"
cp "$ring_player/Rings.ply" "$ring_player/Quorb.rec" "$headless/"
(cd "$headless" && printf 'launch\nkey Return\nkey Escape\nscreenshot before.png\nmouse left 150 50\nscreenshot after.png\nclose\n' |
    "$runner" - >/dev/null) || fail "the headless runner could not play the colour puzzle"
frames same "$work/rings.rec" 0 "$headless/before.png" || fail "the screen differs from the game's own board before the click"
frames same "$work/rings.rec" -1 "$headless/after.png" || fail "the screen differs from the game's own board after the click"
quit_game "$main"
wait "$game_pid" 2>/dev/null

# Under Wine, the backend's own test of how the desktop sees a dialog, on this X server.
if [ "$wine_game" = 1 ] && [ -n "${QUORB_WINDOW_TEST_EXE:-}" ]; then
    QUORB_WINE_EXE=$QUORB_WINDOW_TEST_EXE "$game" >"$work/windows-test.log" 2>&1 ||
        fail "the dialog windows under Wine: $(grep -E 'Failure|FAILED|Expected|Value of|Actual' "$work/windows-test.log" | head -8)"
    grep -q '^\[  SKIPPED' "$work/windows-test.log" && fail "the dialog windows test found no desktop"
fi

if [ "$failures" -ne 0 ]; then
    echo "game stderr:"; cat "$work/game.err"
    echo "$failures failed"
    exit 1
fi
echo "frame test passed"
