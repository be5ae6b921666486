#!/usr/bin/env bash
# The game in a real window with a pipe or a link at every name it keeps a file under: the
# last-player file, the profile, the temporary names, the movie's header and events. It starts,
# plays, records, and closes without hanging, tells the player the profile cannot be read, and
# touches nothing outside its folder. Two runs, with the pipes and the links swapped.
# Usage: planted_test.sh QUORB
set -uo pipefail

game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sdl/xsession.sh"

export XDG_DATA_HOME=$work/data
play=$XDG_DATA_HOME/quorb
outside=$work/outside

# Presses Enter in the window with that title and waits for it to close; false when it did not
# come up within SECONDS (the few the game takes to show what it shows at once).
enter_in() {
    close_dialog "$1" "${2:-5}"
}

# Waits up to 15 s for the game to keep the header of a new movie, a regular Anna_*.mov file.
wait_for_movie() {
    for _ in $(seq 300); do
        [ -n "$(find "$play" -maxdepth 1 -name 'Anna_*.mov' -type f)" ] && return 0
        sleep 0.05
    done
    return 1
}

# plant NAME KIND: a pipe, or a link to a file outside holding a known text.
plant() {
    rm -rf "${play:?}/$1"
    if [ "$2" = pipe ]; then
        mkfifo "$play/$1"
    else
        echo "theirs: $1" >"$outside/$1"
        ln -s "$outside/$1" "$play/$1"
    fi
}

run_once() {
    local first=$1 second=$2
    rm -rf "$play" "$outside"
    mkdir -p "$play" "$outside"
    chmod 700 "$play"
    plant Quorb.rec "$first"
    plant Anna.ply "$second"
    plant Quorb.rec.tmp "$second"
    plant Anna.ply.tmp "$first"
    plant Bert.ply "$first"
    # The movie's names carry the second it starts: every second of the next three minutes.
    local now kind
    now=$(date -u +%s)
    for t in $(seq "$now" $((now + 180))); do
        stamp=$(date -u -d "@$t" +%Y%m%d_%H%M%S)
        kind=$first; [ $((t % 2)) = 0 ] && kind=$second
        plant "Anna_$stamp.cap" "$kind"
        plant "Anna_$stamp.mov" "$kind"
    done
    local sums_before
    sums_before=$(cd "$outside" && md5sum * | sort)

    start_game "$work"

    player=$(find_window "^Quorb - Trials of Tiles - 4.0 by Tilwright\$") || {
        fail "[$first/$second] no player dialog; stderr: $(cat "$work/game.err")"
        return
    }
    keep_shot "planted-$first-player-dialog"
    focus "$player"
    xdotool type "Anna"
    xdotool key Return
    main=$(find_window "^Training: 01 - Go Ahead Make Me Red\$") || {
        fail "[$first/$second] no main window; stderr: $(cat "$work/game.err")"
        return
    }
    # Anna's profile is a pipe or a link: the player is told it cannot be read, then the intro.
    if find_window "^Quorb - Trials of Tiles\$" 5 >/dev/null; then
        keep_shot "planted-$first-cannot-read"
        enter_in "^Quorb - Trials of Tiles\$"
    else
        fail "[$first/$second] no word about the profile"
    fi
    enter_in "^Go Ahead Make Me Red\$" || echo "note: [$first/$second] no intro came up"
    read -r mx my < <(window_origin "$main")
    focus "$main"
    # A movie: Ctrl+C starts it (its header is kept at once), a right click (which the first
    # puzzle refuses) and a key are recorded, Ctrl+C stops it and the window opens again.
    xdotool key ctrl+c
    wait_for_movie || fail "[$first/$second] no movie header after Ctrl+C"
    xdotool mousemove $((mx + 250)) $((my + 270)) click 3
    xdotool key a
    keep_shot "planted-$first-recording"
    xdotool key ctrl+c
    wait_gone "$main" || fail "[$first/$second] the window did not close as the recording stopped"
    main=$(find_window "^Training: 01 - Go Ahead Make Me Red\$") ||
        fail "[$first/$second] the window did not open again after the movie"
    # The window opens again with the same words about the profile.
    enter_in "^Quorb - Trials of Tiles\$" || fail "[$first/$second] no word about the profile again"
    if [ -n "$main" ]; then
        focus "$main"
        xdotool key alt+F4
    fi
    if wait_game_end; then
        [ "$game_status" -eq 0 ] || fail "[$first/$second] the game ended with status $game_status"
    else
        keep_shot "planted-$first-hung"
        fail "[$first/$second] the game did not end"
        kill "$game_pid"
    fi

    [ "$(cd "$outside" && md5sum * | sort)" = "$sums_before" ] ||
        fail "[$first/$second] a file outside the folder changed"
    # Beside the folder only what this test made (the window manager keeps its own dot folders).
    [ "$(ls "$work" | sort | tr '\n' ' ')" = "$(printf '%s\n' data display game.err game.out openbox.log outside xvfb.log | sort | tr '\n' ' ')" ] ||
        fail "[$first/$second] something new beside the folder: $(ls "$work")"
    [ "$(ls -A "$XDG_DATA_HOME")" = quorb ] || fail "[$first/$second] something beside the game's folder"
    # What was planted at the profile and the temporary names is still there, as it was.
    for name in Anna.ply Quorb.rec.tmp Anna.ply.tmp Bert.ply; do
        if [ -p "$play/$name" ] || [ -L "$play/$name" ]; then :; else
            fail "[$first/$second] $name was replaced"
        fi
    done
    [ -f "$play/Quorb.rec" ] && [ ! -L "$play/Quorb.rec" ] ||
        fail "[$first/$second] the last-player file is not the game's own"
    # No event file was written through a link; the header went to a file of the game's own.
    local movies
    movies=$(find "$play" -maxdepth 1 -name 'Anna_*.mov' -type f | wc -l)
    [ "$movies" -ge 1 ] || fail "[$first/$second] no movie header was kept"
}

run_once pipe link
run_once link pipe

[ "$failures" -eq 0 ] || exit 1
echo "ok: the game played and closed with pipes and links at every name, twice"
