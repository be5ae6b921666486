#!/usr/bin/env bash
# The web page beside the SDL game, in one run on this machine (by hand, about two minutes):
# the page in headless Chromium (measure.py), then the SDL game under a private Xvfb: exec to the
# player dialog on the screen, and idle CPU with the board open.
# Usage: bench/web/measure.sh [BUILD_WEB] [BUILD]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
web=${1:-build-web}
build=$(realpath "${2:-build}")
python3 "$here/measure.py" "$web" 10

source "$here/../../tests/sdl/xsession.sh"
export SDL_AUDIODRIVER=dummy
starts=()
for run in $(seq 5); do
    rm -rf "$work/play"; mkdir -p "$work/play"
    begin=$(date +%s%N)
    (cd "$work/play" && exec "$build/quorb" --here) >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^Quorb - Trials of Tiles - 4.0" >/dev/null 2>&1; do
        sleep 0.005
    done
    starts+=($(( ($(date +%s%N) - begin) / 1000000 )))
    if [ "$run" -lt 5 ]; then kill $pid; wait $pid 2>/dev/null || true; fi
done
sorted=$(printf '%s\n' "${starts[@]}" | sort -n | tr '\n' ' ')
echo "SDL game, exec to the player dialog shown: ${sorted}ms (5 starts, sorted)"
xdotool type --delay 20 Bench; xdotool key Return
until xdotool search --onlyvisible --name "^Go Ahead Make Me Red$" >/dev/null 2>&1; do sleep 0.05; done
xdotool key Return
sleep 1
hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' /proc/$pid/stat; }
t0=$(ticks); s0=$(date +%s%N)
sleep 10
t1=$(ticks); s1=$(date +%s%N)
awk -v t="$((t1 - t0))" -v hz="$hz" -v ns="$((s1 - s0))" \
    'BEGIN { printf "SDL game, idle CPU with the board open: %.2f %% of a core\n", t / hz / (ns / 1e9) * 100 }'
kill $pid; wait $pid 2>/dev/null || true
