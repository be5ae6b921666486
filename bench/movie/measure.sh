#!/usr/bin/env bash
# The exporter's cost on long movies: wall time and peak memory (maximum resident set) of
# quorb-movie for 1000 commentary pages, 1000 pointer marks, and a shot of 200 pages, each
# movie made from the short demonstration's header. The budget for 1000 pages is 30 s and
# 128 MB. Usage: bench/movie/measure.sh [BUILD]   (make bench-movie)
set -euo pipefail
build=$(realpath "${1:-build}")
root=$(cd "$(dirname "$0")/../.." && pwd)
tool=$build/tools/quorb-movie/quorb-movie
runner=$build/tools/quorb-script/quorb-script
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$runner" "$root/tests/movie/demo.qs" >/dev/null
header=Tess_20260601_083000.mov
make_movie() { python3 "$root/tests/movie-export/make_movie.py" "$header" "$@"; }
make_movie pages1000 pages 1000
make_movie marks1000 marks 1000
make_movie pages200 pages 200

printf '%-28s %10s %12s %10s %12s\n' run seconds "peak MB" frames "picture MB"
measure() { # LABEL VERB MOVIE
    local label=$1 verb=$2 movie=$3 out="$3-$2.png"
    /usr/bin/time -f '%e %M' -o time.txt "$tool" "$verb" "$movie" "$out" >said.txt
    read -r seconds kb <time.txt
    local frames=1
    [ "$verb" = export ] && frames=$(sed -n 's/.*: \([0-9]*\) frames.*/\1/p' said.txt)
    printf '%-28s %10s %12.1f %10s %12.1f\n' "$label" "$seconds" "$(echo "$kb / 1024" | bc -l)" \
        "$frames" "$(echo "$(stat -c %s "$out") / 1048576" | bc -l)"
    echo "$seconds $kb" >"$label.result"
}
measure "export, 1000 pages" export pages1000
measure "export, 1000 pointer marks" export marks1000
measure "shot, 200 pages" shot pages200
read -r seconds kb <"export, 1000 pages.result"
if awk -v s="$seconds" -v k="$kb" 'BEGIN { exit !(s < 30 && k < 128 * 1024) }'; then
    echo "1000 pages: within the budget of 30 s and 128 MB"
else
    echo "1000 pages: OVER the budget of 30 s and 128 MB"
fi
