#!/usr/bin/env bash
# The game in a real window, in folders it did not make and stopped with Ctrl+C:
#   - QUORB_DIR at a folder of someone's files, and --here in one: the player dialog comes up and
#     goes, and a 3-D scan bunny.ply, a scan.ply and a 4-byte tiny.mov and tiny.ply are all still
#     there, byte for byte (they are not the game's to delete);
#   - the game's own folder, which it makes and marks, still loses its cut-short files;
#   - SIGINT (Ctrl+C in the terminal that started the game) while the first solve's commentary is
#     up saves the solve, as SIGTERM does.
# Usage: folder_signal_test.sh QUORB
set -uo pipefail

game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sdl/xsession.sh"
unset QUORB_DIR XDG_DATA_HOME
export HOME=$work/home
mkdir -p "$HOME"

someones_files() { # FOLDER: files the game did not write
    mkdir -p "$1"
    head -c 1000 /dev/urandom >"$1/bunny.ply"
    head -c 300 /dev/urandom >"$1/scan.ply"
    printf 'mov\n' >"$1/tiny.mov"
    printf 'ply\n' >"$1/tiny.ply"
    (cd "$1" && md5sum bunny.ply scan.ply tiny.mov tiny.ply >"$work/$(basename "$1").sums")
}

# The player dialog comes up and is cancelled with Escape; the game ends.
dialog_and_escape() {
    local what=$1 dialog
    dialog=$(find_window "^Quorb - Trials of Tiles - 4.0 by Tilwright\$") || {
        fail "$what: no player dialog; stderr: $(cat "$work/game.err")"
        return 1
    }
    keep_shot "folder-$what"
    focus "$dialog"
    xdotool key Escape
    wait_game_end || fail "$what: the game did not end on Escape"
}

# 1. QUORB_DIR at someone's folder.
someones_files "$work/theirs"
export QUORB_DIR=$work/theirs
start_game "$work"
dialog_and_escape quorb-dir
unset QUORB_DIR
(cd "$work/theirs" && md5sum --quiet -c "$work/theirs.sums") || fail "QUORB_DIR: files were changed or deleted"
[ ! -e "$work/theirs/.quorb-folder" ] || fail "QUORB_DIR: the folder was marked as the game's own"

# 2. --here in someone's folder.
someones_files "$work/here"
start_game "$work/here" --here
dialog_and_escape here
(cd "$work/here" && md5sum --quiet -c "$work/here.sums") || fail "--here: files were changed or deleted"

# 3. The game's own folder: made and marked at the first start, swept at the next.
start_game "$work"
dialog_and_escape own-first
own=$HOME/.local/share/quorb
[ -f "$own/.quorb-folder" ] || fail "the folder the game made bears no mark"
printf 'mov\n' >"$own/cut.mov"
head -c 1000 /dev/zero >"$own/wrong.ply"
start_game "$work"
dialog_and_escape own-second
[ ! -e "$own/cut.mov" ] || fail "the 4-byte cut.mov in the game's own folder was not swept"
[ ! -e "$own/wrong.ply" ] || fail "the 1000-byte wrong.ply in the game's own folder was not cleared"

# 4. Ctrl+C after a solve: the solve is on disk.
export QUORB_DIR=$work/play
mkdir -p "$QUORB_DIR"
start_game "$work"
player=$(find_window "^Quorb - Trials of Tiles - 4.0 by Tilwright\$") ||
    { fail "no player dialog for Ctrl+C; stderr: $(cat "$work/game.err")"; exit 1; }
focus "$player"
xdotool type "Tess"
xdotool key Return
main=$(find_window "^Training: 01 - Go Ahead Make Me Red\$") || { fail "no main window"; exit 1; }
close_dialog "^Go Ahead Make Me Red\$" || echo "note: no intro dialog came up"
xdotool mousemove --window "$main" 150 180 click 1
find_window "^Congratulations\$" 20 >/dev/null || fail "the click solved nothing"
keep_shot interrupt-solved
kill -INT "$game_pid"
if wait_game_end; then
    [ "$game_status" -eq 0 ] || fail "Ctrl+C ended the game with status $game_status"
else
    fail "the game did not end on Ctrl+C"
fi
profile=$QUORB_DIR/Tess.ply
if [ -f "$profile" ]; then
    # solved[0] is the 64th word of the profile.
    solved=$(od -An -t d4 -j 252 -N 4 "$profile" | tr -d ' ')
    [ "$solved" = 1 ] || fail "the solve was lost at Ctrl+C (solved[0] is $solved)"
else
    fail "no profile after Ctrl+C"
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok: folders the game did not make are left alone, and Ctrl+C saves"
