#!/usr/bin/env bash
# What the player hears, taken as it leaves the program: the game plays into SDL's disk audio
# driver in a real window while a player of Training 02 makes a valid click, a refused click and,
# while the no-no still sounds, the solving click. quorb-sound-check then finds the click, the
# no-no and the fanfare in the output, in that order, each whole or cut off by the next, with
# silence between. Each event is marked by how much output there was when the test sent it, so
# the judgement is made in positions of the output, not in wall-clock time. The Windows build
# under Wine plays the same game; there the names of the sounds the game hands to PlaySound
# (QUORB_SOUND_LOG) must be the same, in the same order.
#   sound_test.sh GAME CHECKER SCRIPT   SCRIPT is quorb-script, which makes the player; GAME is
#                                       the Linux program, or a script that starts quorb.exe
#                                       under Wine
set -uo pipefail

game=$(realpath "$1")
check=$(realpath "$2")
runner=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sdl/xsession.sh"
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

export XDG_DATA_HOME=$work/data
play=$work/play
out=$work/sound.raw
events=$work/events
mkdir -p "$play" "$XDG_DATA_HOME/quorb"

# A player on Training 02 (a left click turns a cell red, a right click is refused) whose board
# is solved but for cells 5 and 10: a left click on 5 is a valid click, one on 10 solves it.
maker=$work/maker
mkdir -p "$maker"
put_words() {
    python3 -c "
import struct, sys
d = bytearray(open('Sound.ply', 'rb').read())
for pair in sys.argv[1:]:
    offset, value = map(int, pair.split('='))
    struct.pack_into('<i', d, offset, value)
open('Sound.ply', 'wb').write(d)" "$@"
}
board=()
for cell in $(seq 0 15); do
    board+=("$((60 + 4 * cell))=$cell" "$((124 + 4 * cell))=0")
done
(cd "$maker" && printf 'launch\ntype Sound\nkey Return\nkey Escape\nclose\n' | "$runner" - >/dev/null &&
    put_words 20=2 &&
    printf 'launch\nkey Return\nkey Escape\nmenu 40012\nkey Escape\nclose\n' | "$runner" - >/dev/null &&
    put_words "${board[@]}" $((124 + 4 * 5))=2 $((124 + 4 * 10))=3) ||
    { echo "FAIL: could not make the player"; exit 1; }
cp "$maker/Sound.ply" "$maker/Quorb.rec" "$XDG_DATA_HOME/quorb/"
cp "$maker/Sound.ply" "$maker/Quorb.rec" "$play/"

wine_game=0
case "$game" in *wine*) wine_game=1 ;; esac
sound_log=$work/sounds.log
if [ "$wine_game" = 1 ]; then
    (cd "$play" && exec env QUORB_SOUND_LOG="$(winepath -w "$sound_log" 2>/dev/null)" "$game") \
        >"$work/game.out" 2>"$work/game.err" &
else
    (cd "$play" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out" "$game") \
        >"$work/game.out" 2>"$work/game.err" &
fi
game_pid=$!
pids+=($game_pid)

player=$(find_window "^Quorb - Trials of Tiles - 4.0 by Tilwright\$") || {
    echo "FAIL: no player dialog; stderr: $(cat "$work/game.err")"; exit 1; }
focus "$player"
xdotool key Return
main=$(find_window "^Training: 02") || { echo "FAIL: no main window"; exit 1; }
title=$(xdotool getwindowname "$main")
close_dialog "^${title#Training: 02 - }\$" || echo "note: no intro dialog came up"
sleep 0.3
find_board "$main"
read -r _ window_y < <(window_origin "$main")
top=$((board_y - window_y))

output_bytes() { stat -c %s "$out" 2>/dev/null || echo 0; }

# click KIND BUTTON CELL: notes the output's size, then clicks the middle of the cell.
click() {
    local at
    at=$(output_bytes)
    echo "$1 $at" >>"$events"
    played_before=$(sounds_played)
    xdotool mousemove --window "$main" $((($3 % 4) * 99 + 50)) $((top + ($3 / 4) * 99 + 50)) click "$2"
    last_event=$at
}

# Waits (up to 20 s) until the output holds the sound, started since the last event; under Wine,
# until PlaySound has been handed it since.
sounds_played() { [ -s "$sound_log" ] && grep -c . "$sound_log" || echo 0; }
heard() {
    if [ "$wine_game" = 1 ]; then
        [ "$(sounds_played)" -gt "$played_before" ] && [ "$(tail -n1 "$sound_log")" = "$1" ]
    else
        "$check" find "$out" "$1" "$last_event"
    fi
}
wait_for_sound() {
    for _ in $(seq 400); do
        heard "$1" && return 0
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.05
    done
    fail "$1 never came out after the $2"
    return 1
}

# The first sound opens the audio device, and with it the output: a click on a red cell (valid
# all the same) comes first, so that the second has output before it to be placed in.
for cell in 0 5; do
    click click 1 $cell
    wait_for_sound IDS_CLICK "valid click"
    sleep 0.5
done
click refused 3 0
wait_for_sound IDS_NO_NO "refused click"
# The no-no lasts 0.7 s: the solve comes while it plays.
sleep 0.1
click solve 1 10
wait_for_sound IDS_TADA "solve"
# Three seconds of output past the solve: the fanfare (1.3 s) and silence after it.
for _ in $(seq 600); do
    [ "$wine_game" = 1 ] && break
    [ "$(output_bytes)" -ge $((last_event + 3 * 44100 * 4)) ] && break
    sleep 0.05
done
find_window "^Congratulations\$" >/dev/null || fail "no congratulation dialog after the solve"
# The output is complete: the game is stopped where it stands, with its dialog open.
kill -KILL "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null

if [ "$wine_game" = 1 ]; then
    played=$(tr '\r\n' '  ' <"$sound_log" | tr -s ' ')
    echo "PlaySound got: $played"
    # The solving click is a click first: its sound is handed over and cut off at once by the
    # fanfare (in the SDL build's output it lasts no sample at all).
    [ "$played" = "IDS_CLICK IDS_CLICK IDS_NO_NO IDS_CLICK IDS_TADA " ] ||
        fail "PlaySound got $played, not click, click, no-no, then the solve's click and fanfare"
else
    "$check" check "$out" "$events" || fail "the sounds that came out are not the ones played"
    # SDL's disk driver announces itself; the game itself says nothing.
    grep -v -e 'SDL disk i/o audio driver' -e 'Writing to file' "$work/game.out" "$work/game.err" >"$work/said"
    [ -s "$work/said" ] && fail "the game printed on the terminal: $(head -5 "$work/said")"
fi
if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "sound test passed"
