#!/usr/bin/env bash
# The doubled size in a real window under Xvfb and openbox. A new player's first start on a
# 2560 x 1440 screen opens the board doubled, and the choice is in the profile and kept over a
# restart; on 1280 x 1024 the same first start stays single. A click at the centre of each
# doubled cell plays as the click at the single cell's centre does: the profile the game saves
# afterwards equals the headless runner's after the same clicks at single size.
#   doubled_test.sh GAME SCRIPT
# QUORB_DOUBLED_SCREEN=1280x1024 plays the first starts on that screen instead, where they stay
# single (and leaves the clicks out).
set -uo pipefail

game=$(realpath "$1")
runner=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
screen=${QUORB_DOUBLED_SCREEN:-2560x1440}
export QUORB_XVFB_SCREEN=${screen}x24
source "$here/../sdl/xsession.sh"
source "$here/player.sh"
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

# The 4-byte word of a profile at a byte offset.
word_at() {
    python3 -c "import struct,sys; print(struct.unpack_from('<i', open(sys.argv[1],'rb').read(), int(sys.argv[2]))[0])" "$1" "$2"
}

# first_start DATA NAME: starts the game on its data folder, enters NAME in the player dialog and
# closes the intro; sets main to the main window and size to its "WIDTH HEIGHT".
first_start() {
    export XDG_DATA_HOME=$1
    start_game "$work"
    local dialog
    dialog=$(find_window "Quorb") || { fail "no player dialog"; return 1; }
    focus "$dialog"
    xdotool type --delay 20 "$2"
    xdotool key Return
    main=$(find_window "^Training: 01") || { fail "no main window"; return 1; }
    sleep 0.5
    xdotool key Escape
    sleep 0.3
    read -r size < <(window_size "$main")
}

close_game() {
    focus "$main"
    xdotool key alt+F4
    wait_game_end || { fail "the game did not close"; kill "$game_pid"; }
}

# --- a first start: doubled on the large screen, kept over a restart ---
# The board and its menu bar, every pixel 2 x 2: 792 across; single, 396.
across=792 kept=1
[ "$screen" = 2560x1440 ] || across=396 kept=0
data=$work/new
first_start "$data" Newbie || exit 1
case "$size" in
"$across "*) echo "first start on $screen: $size" ;;
*) fail "first start on $screen: the main window is $size, not $across across" ;;
esac
keep_shot "first-start-$screen"
close_game
[ "$(word_at "$data/quorb/Newbie.ply" 432)" = "$kept" ] ||
    fail "the profile does not keep doubleSize $kept"
first_start "$data" Newbie || exit 1
case "$size" in
"$across "*) echo "restart: $size again" ;;
*) fail "restart: the main window is $size, not $across across" ;;
esac
close_game
if [ "$kept" = 0 ]; then
    [ "$failures" -eq 0 ] || exit 1
    echo "doubled test passed"
    exit 0
fi

# --- clicks at the doubled cells' centres ---
profile=$work/profile
make_player "$profile" Table 7 40015 || { echo "FAIL: could not make the player"; exit 1; }
moves=$work/moves.qs
printf 'launch\nkey Return\nkey Escape\n' >"$moves"
centres=()
for row in 0 1 2 3; do
    for column in 0 1 2 3; do
        x=$((column * 99 + 49)) y=$((row * 99 + 49))
        centres+=("$x $y")
        echo "mouse left $x $y" >>"$moves"
    done
done
echo close >>"$moves"
single=$work/single
mkdir -p "$single"
cp "$profile/Table.ply" "$profile/Quorb.rec" "$single/"
(cd "$single" && "$runner" "$moves" >"$work/runner.out" 2>&1) ||
    { echo "FAIL: the runner could not play: $(tail -3 "$work/runner.out")"; exit 1; }
cmp -s "$profile/Table.ply" "$single/Table.ply" && { echo "FAIL: the clicks changed nothing"; exit 1; }

export XDG_DATA_HOME=$work/doubled
mkdir -p "$XDG_DATA_HOME/quorb"
cp "$profile/Table.ply" "$profile/Quorb.rec" "$XDG_DATA_HOME/quorb/"
printf '\x01' | dd of="$XDG_DATA_HOME/quorb/Table.ply" bs=1 seek=432 conv=notrunc status=none
start_game "$work"
dialog=$(find_window "Quorb") || { fail "no player dialog"; exit 1; }
focus "$dialog"
xdotool key Return
main=$(find_window "^Training: 05") || { fail "no main window for Table"; exit 1; }
sleep 0.5
xdotool key Escape
sleep 0.3
focus "$main"
read -r width height < <(window_size "$main")
[ "$width" = 792 ] || fail "Table's board is $width pixels across, not 792"
for centre in "${centres[@]}"; do
    read -r x y <<<"$centre"
    # The board stands at the foot of the client area, below the doubled menu bar.
    xdotool mousemove --window "$main" $((2 * x)) $((height - 2 * 396 + 2 * y)) click 1
    sleep 0.25
done
close_game
# The saved profiles agree but for the size words (doubleSize and scale, bytes 432 to 439).
if python3 -c "
import sys
a = open(sys.argv[1], 'rb').read()
b = open(sys.argv[2], 'rb').read()
sys.exit(0 if len(a) == len(b) and a[:432] == b[:432] and a[440:] == b[440:] else 1)" \
    "$single/Table.ply" "$XDG_DATA_HOME/quorb/Table.ply"; then
    echo "16 clicks at the doubled centres saved what 16 single clicks save"
else
    fail "the doubled clicks saved another game than the single ones"
    cmp -l "$single/Table.ply" "$XDG_DATA_HOME/quorb/Table.ply" | head
fi

if [ "$failures" -ne 0 ]; then
    echo "game stderr:"; cat "$work/game.err"
    echo "$failures failed"
    exit 1
fi
echo "doubled test passed"
