#!/usr/bin/env bash
# For information: how long quorb.exe takes under Wine from start to its first window (the
# player dialog), and the program's peak memory. Wine's own start dominates both.
#   tools/wine/measure-start.sh build-win/quorb.exe
here="$(cd "$(dirname "$0")" && pwd)"
exe="$(realpath "$1")"
source "$here/../../tests/sdl/xsession.sh"
source "$here/wine-env.sh"
quorb_wine_prefix
wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
mkdir -p "$work/play"
for run in cold warm; do
    start=$(date +%s%N)
    (cd "$work/play" && exec wine "$exe") >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^Quorb - Trials of Tiles" >/dev/null 2>&1; do
        sleep 0.01
    done
    shown=$(date +%s%N)
    sleep 1
    # wine becomes the program itself, in the same process.
    peak=$(awk '/VmHWM/ { print $2 }' /proc/$pid/status 2>/dev/null)
    echo "$run start: first window after $(( (shown - start) / 1000000 )) ms; peak memory ${peak:-?} kB"
    kill $pid 2>/dev/null; wait $pid 2>/dev/null
done
