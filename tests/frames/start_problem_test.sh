#!/usr/bin/env bash
# A start that fails, as a player who started the game from the desktop's menu meets it (no
# terminal: standard input and error are not one). With a display, a data folder that cannot be
# made is said in a message box, and the game ends with 1 once it is dismissed; without one, the
# game's own line is the first thing on standard error, before anything SDL or Wayland would say.
#   start_problem_test.sh GAME
set -uo pipefail

game=$(realpath "$1")
source "$(cd "$(dirname "$0")" && pwd)/../sdl/xsession.sh"

# A file where the folder's parent should be: the folder cannot be made.
touch "$work/not-a-folder"
export QUORB_DIR=$work/not-a-folder/quorb
(cd "$work" && exec "$game") </dev/null >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
pids+=($game_pid)
# SDL's box has a name but no class, which xdotool's search passes over: the tree has it.
find_box() {
    local id
    for _ in $(seq 200); do
        id=$(xwininfo -root -tree | awk '/ "Quorb": \(\)/ { print $1; exit }')
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.05
    done
    return 1
}
if box=$(find_box); then
    keep_shot start-problem-box
    read -r w h < <(window_size "$box")
    echo "the message box shows ($w x $h)"
    focus "$box"
    xdotool key Return
else
    fail "no message box for the data folder"
fi
if wait_game_end; then
    [ "$game_status" = 1 ] || fail "the game ended with $game_status, not 1"
else
    fail "the game did not end"
    kill "$game_pid"
fi
grep -q "^quorb: cannot keep the players' files: " "$work/game.err" ||
    fail "standard error lacks the line: $(cat "$work/game.err")"

# No display, no runtime folder: the game's line comes first, and no box waits for anyone.
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR QUORB_DIR="$work/data" "$game" \
    </dev/null >"$work/none.out" 2>"$work/none.err"
status=$?
[ "$status" = 1 ] || fail "without a display the game ended with $status, not 1"
first=$(head -n1 "$work/none.err")
case "$first" in
"quorb: cannot open a window: "*) echo "without a display: $first" ;;
*) fail "without a display the first line is '$first'" ;;
esac

[ "$failures" -eq 0 ] || { cat "$work/game.err"; exit 1; }
echo "start problem test passed"
