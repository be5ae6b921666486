#!/usr/bin/env bash
# quorb-movie against a hostile neighbour and an unlucky author: links and pipes where the picture
# goes, pictures named like game files, headers the player cannot draw, a full disk, a name of 255
# bytes, Ctrl+C mid-export, and a movie of many pages in bounded memory. One case a line; every
# case runs in a folder of its own beside a "secret" file the picture must never touch.
# Usage: hostile_export_test.sh QUORB-MOVIE QUORB-SCRIPT
set -uo pipefail

movie_tool=$(realpath "$1")
runner=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $case_name: $*"
    failures=$((failures + 1))
}

# One recorded movie for all cases.
mkdir "$work/record"
(cd "$work/record" && "$runner" "$here/../movie/demo.qs" >record.out 2>&1) ||
    { echo "FAIL: recording: $(cat "$work/record/record.out")"; exit 1; }
movie=Tess_20260601_083000

# A fresh folder with the movie and a private file of the user's, entered.
fresh() {
    case_name=$1
    dir="$work/case-$(echo "$1" | tr -c 'a-zA-Z0-9' '-')"
    mkdir -p "$dir"
    cp "$work/record/$movie.mov" "$work/record/$movie.cap" "$work/record/Tess.ply" "$dir/"
    printf 'export PATH=/usr/bin\n' >"$dir/secret"
    chmod 600 "$dir/secret"
    cd "$dir" || exit 1
}
secret_kept() {
    [ "$(cat secret)" = "export PATH=/usr/bin" ] && [ "$(stat -c %a secret)" = 600 ] ||
        fail "the private file was changed"
    # Our temporaries, and the old fixed one (unless it was planted).
    local left
    left=$(ls -A | grep -e '\.tmp-' -e '\.part$' | grep -v -x -e "${planted:-}")
    [ -z "$left" ] || fail "temporaries left: $left"
}
is_picture() { # the file is a regular PNG of ours, not a link
    [ -f "$1" ] && [ ! -L "$1" ] && [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]
}
# Runs the tool with at most a minute to finish, so a case that blocks fails instead of hanging.
tool() { timeout 60 "$movie_tool" "$@" >out.txt 2>err.txt; }

# 1. A link at the old fixed temporary name, and a pipe there: neither is used.
for verb in export shot; do
    fresh "$verb: a link at OUT.part"
    ln -s secret pic.png.part
    tool "$verb" "$movie" pic.png || fail "status $?: $(cat err.txt)"
    is_picture pic.png || fail "no picture"
    [ -L pic.png.part ] || fail "the planted link is gone"
    planted=pic.png.part secret_kept

    fresh "$verb: a pipe at OUT.part"
    mkfifo pic.png.part
    tool "$verb" "$movie" pic.png
    status=$?
    [ "$status" -eq 0 ] || fail "status $status (124: it blocked): $(cat err.txt)"
    is_picture pic.png || fail "no picture"
done

# 2. Something other than a plain file at OUT itself: refused, nothing changes.
fresh "a link at OUT to the private file"
ln -s secret pic.png
tool export "$movie" pic.png
[ $? -eq 1 ] || fail "a link at OUT was not refused"
grep -q "pic.png cannot be written: something other than a plain file is in the way" err.txt ||
    fail "said: $(cat err.txt)"
[ -L pic.png ] || fail "the link is gone"
secret_kept
fresh "a pipe at OUT"
mkfifo pic.png
tool export "$movie" pic.png
[ $? -eq 1 ] || fail "a pipe at OUT was not refused (or blocked)"
[ -p pic.png ] || fail "the pipe is gone"

# 3. Pictures named like game files are refused; the files keep their bytes.
for name in "$movie.mov" "$movie.cap" Tess.ply Quorb.rec TESS.PLY other.Mov sub/x.cap \
    Tess.ply.tmp-abc123 Tess.ply.damaged-20260601-083000; do
    fresh "OUT $name"
    mkdir -p sub
    sums=$(md5sum "$movie.mov" "$movie.cap" Tess.ply)
    tool export "$movie" "$name"
    [ $? -eq 2 ] || fail "not refused"
    grep -q "is the name of a game file" err.txt || fail "said: $(cat err.txt)"
    [ "$(md5sum "$movie.mov" "$movie.cap" Tess.ply)" = "$sums" ] || fail "a game file changed"
    [ ! -e "$name" ] || [ "$name" = "$movie.mov" ] || [ "$name" = "$movie.cap" ] ||
        [ "$name" = Tess.ply ] || fail "$name was written"
done

# 4. An OUT that is there keeps its mode; a new one gets the usual mode for new files.
fresh "an OUT of mode 600"
printf old >pic.png
chmod 600 pic.png
tool export "$movie" pic.png || fail "status $?: $(cat err.txt)"
[ "$(stat -c %a pic.png)" = 600 ] || fail "mode $(stat -c %a pic.png)"
is_picture pic.png || fail "not replaced"
fresh "a new OUT"
(umask 022 && tool shot "$movie" new.png) || fail "status $?: $(cat err.txt)"
[ "$(stat -c %a new.png)" = 644 ] || fail "mode $(stat -c %a new.png)"

# 5. A name of 255 bytes, the most a file name can be.
fresh "an OUT of 255 bytes"
long=$(printf 'p%.0s' $(seq 251)).png
tool export "$movie" "$long" || fail "status $?: $(cat err.txt)"
is_picture "$long" || fail "no picture"
secret_kept

# 6. A full disk (a file size limit: the write fails with EFBIG as on ENOSPC): no picture, no
#    temporary, the reason said.
for verb in export shot; do
    fresh "$verb on a full disk"
    (trap '' XFSZ && ulimit -f 8 && exec timeout 60 "$movie_tool" "$verb" "$movie" pic.png) \
        >out.txt 2>err.txt
    [ $? -eq 1 ] || fail "status $?"
    grep -q "pic.png cannot be written: the disk is full" err.txt || fail "said: $(cat err.txt)"
    [ ! -e pic.png ] || fail "a picture was left"
    secret_kept
done

# 7. Headers whose board no picture can show: refused before anything is written.
set_board_top() { # FILE VALUE: the settings block's boardTop, little-endian
    python3 -c "import struct,sys; b=bytearray(open(sys.argv[1],'rb').read()); \
struct.pack_into('<i', b, 404, int(sys.argv[2])); open(sys.argv[1],'wb').write(b)" "$1" "$2"
}
for top in -32767 -1 1025 32767 2147483647; do
    fresh "boardTop $top"
    set_board_top "$movie.mov" "$top"
    tool export "$movie" pic.png
    [ $? -eq 2 ] || fail "not refused"
    grep -q "the header puts the board $top pixels down its window" err.txt || fail "said: $(cat err.txt)"
    [ ! -e pic.png ] || fail "a picture was written"
done
fresh "boardTop 1024"
set_board_top "$movie.mov" 1024
tool export "$movie" pic.png || fail "status $?: $(cat err.txt)"
grep -q "^pic.png: [0-9]* frames, 696 x 1484$" out.txt || fail "said: $(cat out.txt)"

# 8. Ctrl+C in the middle of a long export removes its temporary.
fresh "Ctrl+C mid-export"
python3 "$here/make_movie.py" "$movie.mov" long pages 400
"$movie_tool" export long pic.png >out.txt 2>err.txt &
pid=$!
for _ in $(seq 500); do
    ls -A | grep -q '\.tmp-' && break
    sleep 0.01
done
kill -INT "$pid"
wait "$pid"
[ ! -e pic.png ] || fail "a picture was left"
secret_kept

# 9. Memory that does not grow with the movie: 400 pages and 1000 pointer marks each take what the
#    short demonstration takes, within a few MB (before, each frame kept a buffer of about 1 MB).
if ! ldd "$movie_tool" | grep -q libasan; then
    fresh "memory"
    python3 "$here/make_movie.py" "$movie.mov" pages pages 400
    python3 "$here/make_movie.py" "$movie.mov" marks marks 1000
    peak() { /usr/bin/time -f %M "$movie_tool" "$@" 2>&1 >/dev/null | tail -1; }
    base=$(peak export "$movie" a.png)
    for m in pages marks; do
        for verb in export shot; do
            kb=$(peak "$verb" "$m" "$m-$verb.png")
            [ "$kb" -lt $((base + 16384)) ] || fail "$verb of $m took $kb KB, the demonstration $base KB"
        done
    done
fi

[ "$failures" -eq 0 ] || exit 1
echo "ok: every hostile export refused or written safely"
