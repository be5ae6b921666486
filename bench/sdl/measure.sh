#!/usr/bin/env bash
# Measures the SDL backend beside bare SDL2 programs on a private Xvfb with openbox, in one run:
# exec to first mapped window, peak memory, idle CPU over 10 s and click-to-screen time.
# Usage: bench/sdl/measure.sh [BUILD_DIR]   (run by hand; takes about a minute)
set -euo pipefail
build=${1:-build}
bin=$build/bench/sdl
[ -x "$bin/sdl-measure" ] || { echo "build $bin/sdl-measure first (needs libxtst-dev)"; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
HOME=$work openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
export SDL_AUDIODRIVER=none  # no sound is measured; keep audio probing out of the figures

echo "Xvfb $DISPLAY with openbox"
"$bin/sdl-measure" "bare texture:$bin/sdl-bare texture" "bare software:$bin/sdl-bare software" \
    "bare surface:$bin/sdl-bare surface" "quorb_sdl:$bin/sdl-quorb-window"
