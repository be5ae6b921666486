#!/usr/bin/env bash
# The game in a real window beside a peer (sgt-fifteen, of Debian's sgt-puzzles) and the bare SDL2
# program, in one run on a private Xvfb with openbox, and prints the table: start-up to the
# first complete picture on the screen, idle CPU with the board open, click and tap to screen,
# peak memory. The programs, the X server and the measuring tool each run pinned to a core of
# their own, and the figures are medians over repeats, so that a busy machine moves them little.
# Usage: bench/sdl/measure.sh [BUILD_DIR] [STARTS]   (make bench-screen; a few minutes)
set -uo pipefail
build=$(realpath "${1:-build}")
starts=${2:-11}
here=$(cd "$(dirname "$0")" && pwd)
meter=$build/bench/sdl/sdl-measure
bare=$build/bench/sdl/sdl-bare
game=$build/quorb
peer=/usr/games/sgt-fifteen
for program in "$meter" "$bare" "$game"; do
    [ -x "$program" ] || { echo "build $program first (make build; the tool needs libxtst-dev)"; exit 1; }
done
[ -x "$peer" ] || { echo "no $peer: tools/install-deps.sh bench installs sgt-puzzles"; exit 1; }

source "$here/../../tests/sdl/xsession.sh"
# The peer's tiles: 10 beside the gap, so clicking the two cells in turn slides it to and fro.
peer_game=4x4:1,2,3,4,5,6,7,8,9,10,0,11,13,14,15,12
export SDL_AUDIODRIVER=dummy # no sound device here; keep the probing out of the figures

cores=$(nproc)
if [ "$cores" -ge 4 ]; then
    prog_cpu=$((cores - 1)) tool_cpu=$((cores - 2)) x_cpu=$((cores - 3))
    for pid in "${pids[@]}"; do taskset -pc "$x_cpu" "$pid" >/dev/null; done
    pin() { exec taskset -c "$prog_cpu" "$@"; }
    measure() { taskset -c "$tool_cpu" "$meter" "$@"; }
    start_args=(-c "$prog_cpu")
    echo "programs on core $prog_cpu, the measuring tool on $tool_cpu, Xvfb and openbox on $x_cpu"
else
    pin() { exec "$@"; }
    measure() { "$meter" "$@"; }
    start_args=()
fi
results=$work/results
: >"$results"
note() { [ -n "${2:-}" ] && echo "$1 $2" >>"$results"; }

peak_of() { awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# --- start-up: the three take turns, so a busy moment falls on each alike ---
echo "start-up: $starts starts each"
for _ in $(seq "$starts"); do
    rm -rf "$work/play" && mkdir -p "$work/play"
    read -r _ first frame peak < <(cd "$work/play" && measure start "${start_args[@]}" "$game" --here)
    note quorb.first "$first"; note quorb.start "$frame"; note quorb.startpeak "$peak"
    read -r _ first frame peak < <(HOME=$work measure start "${start_args[@]}" "$peer" "$peer_game")
    note peer.first "$first"; note peer.start "$frame"; note peer.startpeak "$peak"
    read -r _ first frame peak < <(measure start "${start_args[@]}" "$bare" surface)
    note bare.first "$first"; note bare.start "$frame"; note bare.startpeak "$peak"
done

# Clicks and taps on the points given, into the results under NAME.click and NAME.tap.
clicks() { measure clicks "$@"; }

# Presses Enter in the dialog with that title, and waits for it to close (tests/sdl/xsession.sh).
enter_dialog() {
    close_dialog "$1" || fail "no window '$1'"
}

# The puzzle chosen again from the Puzzles menu (by the mouse: the menu opens under the pointer).
choose_puzzle() {
    xdotool mousemove --window "$main" 20 9 click 1
    sleep 0.3
    xdotool mousemove --window "$main" 80 $((28 + 19 * $1)) click 1
    enter_dialog "$2"
}

# --- the game ---
# Starts the game in a fresh folder, names a new player and closes the first intro: sets main,
# the board's window, and board_x and board_y, its top-left corner on the screen.
start_game() {
    rm -rf "$work/play" && mkdir -p "$work/play"
    (cd "$work/play" && pin "$game" --here) >/dev/null 2>&1 &
    game_pid=$!
    player=$(find_window "^Quorb - Trials of Tiles - 4.0 by Tilwright\$") || { echo "FAIL: no player dialog"; exit 1; }
    focus "$player"
    xdotool type --delay 20 Bench
    xdotool key Return
    enter_dialog "^Go Ahead Make Me Red\$"
    main=$(find_window "^Training: 01 - Go Ahead Make Me Red\$") || { echo "FAIL: no board"; exit 1; }
    read -r mx my < <(window_origin "$main")
    board_x=$mx board_y=$((my + 19))
}

end_game() {
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null
}

# The first puzzle solved by a click, on to the second one's board.
solve_first() {
    focus "$main"
    xdotool mousemove --window "$main" 200 200 click 1
    enter_dialog "^Congratulations\$"
    enter_dialog "^Now Go Ahead and Make Me Red\$"
}

echo "the game: idle, clicks and taps"
start_game
sleep 1
note quorb.idle "$(measure idle "$game_pid" 10)"
solve_first
# In the second puzzle a click turns its cell red: a point on each cell's colour, in turn, and
# the puzzle chosen again from the menu after 15 of them.
cells=()
for i in $(seq 0 14); do cells+=("$((board_x + i % 4 * 99 + 15)),$((board_y + i / 4 * 99 + 15))"); done
for round in 1 2 3 4; do
    if [ "$round" -gt 1 ]; then choose_puzzle 1 "^Now Go Ahead and Make Me Red\$"; fi
    kind=click flag=()
    [ $((round % 2)) = 0 ] && kind=tap flag=(-t)
    while read -r ms; do note "quorb.$kind" "$ms"; done < <(clicks "${flag[@]}" "${cells[@]}")
done
note quorb.clickpeak "$(peak_of "$game_pid")"
end_game

# A whole game as a player has it, nothing more: the player dialog, the board, the clue
# dialog, two solves; then the help viewer.
echo "the game: peak memory over a whole game"
start_game
focus "$main"
xdotool key F1 # the clue dialog
enter_dialog "^Go Ahead Make Me Red\$"
solve_first
for i in $(seq 0 15); do
    xdotool mousemove --window "$main" $((i % 4 * 99 + 15)) $((19 + i / 4 * 99 + 15)) click 1
    sleep 0.1
done
enter_dialog "^Congratulations\$"
enter_dialog "^Order in the Court\$"
sleep 0.5
note quorb.gamepeak "$(peak_of "$game_pid")"
focus "$main"
xdotool key F2
help=$(find_window "^Help for Quorb") || fail "no help viewer"
sleep 3 # the face strip turns
focus "$help"
xdotool key Escape
wait_gone "$help"
note quorb.helppeak "$(peak_of "$game_pid")"
end_game

# --- a program that answers at once: idle, clicks and taps at the points, peak memory ---
session() {
    local name=$1 title=$2 a=$3 b=$4
    shift 4
    pin "$@" >/dev/null 2>&1 &
    game_pid=$!
    local id
    id=$(find_window "$title") || { fail "no window for $name"; return; }
    sleep 1
    note "$name.idle" "$(measure idle "$game_pid" 10)"
    read -r wx wy < <(window_origin "$id")
    local points=()
    for _ in $(seq 15); do points+=("$((wx + ${a%,*})),$((wy + ${a#*,}))" "$((wx + ${b%,*})),$((wy + ${b#*,}))"); done
    while read -r ms; do note "$name.click" "$ms"; done < <(clicks "${points[@]}")
    while read -r ms; do note "$name.tap" "$ms"; done < <(clicks -t "${points[@]}")
    note "$name.peak" "$(peak_of "$game_pid")"
    kill "$game_pid"; wait "$game_pid" 2>/dev/null
}
echo "the peer and the bare program: idle, clicks and taps"
HOME=$work session peer "^Fifteen\$" 96,170 144,170 "$peer" "$peer_game"
session bare "^bare\$" 198,198 198,198 "$bare" surface

python3 - "$results" <<'EOF'
import statistics, sys
values = {}
for line in open(sys.argv[1]):
    key, value = line.split()
    values.setdefault(key, []).append(float(value))
def med(key):
    v = values.get(key)
    return statistics.median(v) if v else None
def peak(key):
    v = values.get(key)
    return max(v) if v else None
def fmt(x, unit, digits=1):
    return "-" if x is None else ("%.*f %s" % (digits, x, unit))
rows = []
for key, what in (("first", "start-up to the first pixels"), ("start", "start-up to the complete picture")):
    start = (med("quorb." + key), med("peer." + key), med("bare." + key))
    rows.append((what, fmt(start[0], "ms"), fmt(start[1], "ms"), fmt(start[2], "ms"),
                 "~0.55 x peer = %s" % fmt(start[1] and 0.55 * start[1], "ms")))
rows.append(("idle CPU, board open (10 s)", fmt(med("quorb.idle"), "%", 3), fmt(med("peer.idle"), "%", 3),
             fmt(med("bare.idle"), "%", 3), "~0.02 %"))
click = (med("quorb.click"), med("peer.click"), med("bare.click"))
rows.append(("click to screen (held, median)", fmt(click[0], "ms", 2), fmt(click[1], "ms", 2), fmt(click[2], "ms", 2),
             "0.65 x peer = %s" % fmt(click[1] and 0.65 * click[1], "ms", 2)))
tap = (med("quorb.tap"), med("peer.tap"), med("bare.tap"))
rows.append(("tap to screen (median)", fmt(tap[0], "ms", 2), fmt(tap[1], "ms", 2), fmt(tap[2], "ms", 2),
             "<= peer = %s" % fmt(tap[1], "ms", 2)))
rows.append(("peak memory at start-up", fmt(peak("quorb.startpeak"), "MiB"), fmt(peak("peer.startpeak"), "MiB"),
             fmt(peak("bare.startpeak"), "MiB"), "-"))
rows.append(("peak memory, whole game (others: session)", fmt(peak("quorb.gamepeak"), "MiB"), fmt(peak("peer.peak"), "MiB"),
             fmt(peak("bare.peak"), "MiB"), "< 16 MiB"))
rows.append(("peak memory, the click session (menu opened)", fmt(peak("quorb.clickpeak"), "MiB"), "-", "-", "-"))
rows.append(("peak memory, with the help viewer", fmt(peak("quorb.helppeak"), "MiB"), "-", "-", "< 18 MiB"))
head = ("measure", "quorb", "sgt-fifteen", "bare SDL", "target")
print()
print("| " + " | ".join(head) + " |")
print("|" + "---|" * len(head))
for r in rows:
    print("| " + " | ".join(r) + " |")
n = lambda k: len(values.get(k, []))
print()
print("medians of %d starts each; clicks %d/%d/%d, taps %d/%d/%d (quorb/peer/bare);" % (
    n("quorb.start"), n("quorb.click"), n("peer.click"), n("bare.click"), n("quorb.tap"), n("peer.tap"), n("bare.tap")))
print("worst click %s, worst tap %s (quorb)" % (
    fmt(max(values.get("quorb.click", [0])), "ms", 2), fmt(max(values.get("quorb.tap", [0])), "ms", 2)))
EOF
[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
