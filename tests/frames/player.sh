# The real-window tests' player, made by the headless runner. Sourced by frames_test.sh and
# checkpoints_test.sh, after $runner is set (the quorb-script program).
#   make_player DIR NAME OPEN COMMAND
# makes NAME.ply and Quorb.rec in DIR: a new player NAME with the first OPEN puzzles open, who
# has chosen the puzzle of the menu command COMMAND (and closed its intro). Fails when the
# runner cannot make the player.
make_player() {
    local dir=$1 name=$2 open=$3 command=$4
    mkdir -p "$dir" &&
        (cd "$dir" &&
            printf 'launch\ntype %s\nkey Return\nkey Escape\nclose\n' "$name" | "$runner" - >/dev/null &&
            python3 -c "
import struct, sys
path, count = sys.argv[1], int(sys.argv[2])
d = bytearray(open(path, 'rb').read())
struct.pack_into('<i', d, 20, count)  # unlockedCount
open(path, 'wb').write(d)" "$name.ply" "$open" &&
            printf 'launch\nkey Return\nkey Escape\nmenu %s\nkey Escape\nclose\n' "$command" | "$runner" - >/dev/null)
}
