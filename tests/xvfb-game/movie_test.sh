#!/usr/bin/env bash
# Plays a short recorded movie unattended in a real window: the pointer stands on its mark, the
# commentary page shows in the panel, an "l" click solves the puzzle and the board changes, and
# the player ends by itself having written nothing. The movie is recorded first through the
# script runner, as an author records one. Usage: movie_test.sh QUORB QUORB-SCRIPT
set -uo pipefail

game=$(realpath "$1")
runner=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sdl/xsession.sh"

play=$work/play
mkdir -p "$play"
movie=Tess_20260601_083000
(cd "$play" && "$runner" "$here/../movie/demo.qs" >"$work/record.out" 2>&1)
[ -s "$play/$movie.cap" ] || { echo "FAIL: no movie recorded: $(cat "$work/record.out")"; exit 1; }
ls -l --time-style=+%s "$play" | sort >"$work/before"

(cd "$play" && exec "$game" --play-movie "$movie" --auto) >"$work/movie.out" 2>"$work/movie.err" &
game_pid=$!
pids+=($game_pid)

window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name "^Quorb movie: $movie" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "FAIL: no movie window; stderr: $(cat "$work/movie.err")"; exit 1; }
# The client area's origin on the screen. The movie's client is the 396-pixel board with the
# 300-pixel panel beside it and the 40 + 24 pixels of strip and bar below. Under Wine the X
# window also holds the frame Wine draws (equal borders, the title bar on top); under SDL the
# X window is the client itself.
client_origin() {
    xwininfo -id "$1" | awk -v cw=$((396 + 300)) -v ch=$((396 + 40 + 24)) '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { border = (w - cw) / 2; print x + border, y + h - ch - border }'
}
read -r wx wy < <(client_origin "$window")

# Polls for up to 15 s until the check passes; says whether it did.
until_true() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

# The pointer's black tip and white inside at the first mark, the centre of cell (1, 1).
pointer_at_first_mark() {
    [ "$(screen_pixel $((wx + 148)) $((wy + 148)))" = "#000000" ] &&
        [ "$(screen_pixel $((wx + 149)) $((wy + 151)))" = "#FFFFFF" ]
}
until_true pointer_at_first_mark || fail "the pointer never stood on the first mark"
keep_shot movie-pointer
top_row_start=$(import -window root -crop "396x90+$wx+$wy" -depth 8 rgb:- 2>/dev/null | md5sum)

# The page's letters in the white panel beside the board.
page_shown() {
    [ "$(dark_pixels $((wx + 410)) $((wy + 28)) 270 60)" -gt 150 ]
}
until_true page_shown || fail "the commentary page never showed"
keep_shot movie-page

# After the click the puzzle is solved and the next one laid out: the top row is another.
board_changed() {
    [ "$(import -window root -crop "396x90+$wx+$wy" -depth 8 rgb:- 2>/dev/null | md5sum)" != \
        "$top_row_start" ] && xdotool getwindowname "$window" 2>/dev/null | grep -q "Training: 02"
}
until_true board_changed || fail "the board did not change after the click"
keep_shot movie-after-click

# Unattended, the player closes a moment after the end, and the folder is as it was.
for _ in $(seq 300); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$game_pid" 2>/dev/null; then
    fail "the player did not end by itself"
else
    wait "$game_pid" || fail "the player ended with status $?: $(cat "$work/movie.err")"
fi
ls -l --time-style=+%s "$play" | sort >"$work/after"
diff "$work/before" "$work/after" >/dev/null || fail "the folder changed: $(diff "$work/before" "$work/after")"

# A header whose board stands 32767 pixels down its window: no window of 33,000 rows, but the
# player's message box saying why, and status 2 once it is closed.
cp "$play/$movie.cap" "$play/tall.cap"
python3 -c "import struct,sys; b=bytearray(open(sys.argv[1],'rb').read()); \
struct.pack_into('<i', b, 404, 32767); open(sys.argv[2],'wb').write(b)" "$play/$movie.mov" "$play/tall.mov"
(cd "$play" && exec "$game" --play-movie tall --auto) >"$work/tall.out" 2>"$work/tall.err" &
game_pid=$!
pids+=($game_pid)
box=$(find_window "^Quorb movie\$") || fail "no message box for a board that cannot be drawn"
grep -q "the header puts the board 32767 pixels down its window" "$work/tall.err" ||
    fail "the refusal said: $(cat "$work/tall.err")"
if [ -n "$box" ]; then
    keep_shot movie-refused
    focus "$box"
    xdotool key Return
fi
if wait_game_end; then
    [ "$game_status" -eq 2 ] || fail "the refused movie ended with status $game_status"
else
    fail "the refused movie's player did not end"
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok: the movie played in a real window"
