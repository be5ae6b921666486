#!/usr/bin/env bash
# quorb-movie without a display: the demonstration exported as an animated PNG that standard
# readers open, frame by frame with delays, ending on the player's last screen; a damaged movie
# exports up to its bad record and says where; a bad header exports nothing.
# Usage: export_test.sh QUORB-MOVIE QUORB-SCRIPT
set -uo pipefail

movie_tool=$(realpath "$1")
runner=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
for tool in ffprobe ffmpeg identify compare; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cd "$work" || exit 1
"$runner" "$here/../movie/demo.qs" >record.out 2>&1 || { echo "FAIL: recording: $(cat record.out)"; exit 1; }
movie=Tess_20260601_083000
files=$(ls)
md5sum $files >before.sums

"$movie_tool" export "$movie" demo.png >export.out 2>export.err || fail "export: $(cat export.err)"
"$movie_tool" shot "$movie.mov" final.png 2>shot.err || fail "shot: $(cat shot.err)"

# ffprobe reads every frame, each with its delay.
ffprobe -v error -select_streams v -show_entries frame=pkt_duration_time -of csv=p=0 demo.png \
    >delays 2>ffprobe.err || fail "ffprobe: $(cat ffprobe.err)"
frames=$(wc -l <delays)
[ "$frames" -ge 20 ] || fail "only $frames frames"
grep -q "^demo.png: $frames frames, 696 x 460$" export.out || fail "export said: $(cat export.out)"
awk '$1 <= 0 { bad = 1 } END { exit bad }' delays || fail "a frame without a delay: $(tr '\n' ' ' <delays)"
# The page stands for seconds, the pointer's glide in steps of a few hundredths.
awk '$1 >= 4 { long = 1 } $1 <= 0.05 { short = 1 } END { exit !(long && short) }' delays ||
    fail "no page-long and glide-short delays among: $(tr '\n' ' ' <delays)"
identify demo.png >/dev/null 2>&1 || fail "identify cannot open the picture"

# The last frame is the player's last screen, pixel for pixel.
ffmpeg -v error -i demo.png -vf "select=eq(n\,$((frames - 1)))" -fps_mode passthrough \
    -frames:v 1 last.png 2>ffmpeg.err || fail "ffmpeg: $(cat ffmpeg.err)"
diff_pixels=$(compare -metric AE last.png final.png null: 2>&1)
[ "$diff_pixels" = "0" ] || fail "the last frame differs from the final screen in $diff_pixels pixels"

# Nothing of the movie's folder changed, and nothing was added but the pictures asked for.
md5sum -c --quiet before.sums >/dev/null 2>&1 || fail "a file of the folder changed"
added=$(ls | grep -v -x -F -e "$(printf '%s\n' $files)" | grep -v -e '\.err$' -e '\.out$' |
    grep -v -x -e demo.png -e final.png -e delays -e last.png -e before.sums)
[ -z "$added" ] || fail "files appeared: $added"

# A damaged event file: the export goes up to the bad record and names its offset.
cp "$movie.mov" cut.mov
head -c 40 "$movie.cap" >cut.cap
"$movie_tool" export cut cut.png >/dev/null 2>cut.err || fail "the damaged movie did not export"
grep -q "cut.cap: record at byte 32: the record is cut short: 8 of 32 bytes" cut.err ||
    fail "damage reported as: $(cat cut.err)"

# A header that is no profile: nothing is written, status 2.
head -c 100 "$movie.mov" >bad.mov
cp "$movie.cap" bad.cap
"$movie_tool" export bad bad.png 2>bad.err
status=$?
[ "$status" -eq 2 ] || fail "a bad header gave status $status"
[ ! -e bad.png ] || fail "a bad header still wrote a picture"
grep -q "bad.mov: the header is 100 bytes, not 556" bad.err || fail "bad header reported as: $(cat bad.err)"

[ "$failures" -eq 0 ] || exit 1
echo "ok: $frames frames exported"
