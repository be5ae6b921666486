#!/usr/bin/env bash
# Drives the real-window probe on a private X server with a window manager: clicks, typing, keys,
# the wheel, a second copy, minimising and the close box, checking what the probe prints and the
# pixels of a screenshot. Usage: xvfb_test.sh PROBE
set -uo pipefail

probe=$1
here=$(dirname "$0")
# shellcheck source=tests/sdl/xsession.sh
. "$here/xsession.sh"

class="QuorbProbe-$$"
caption="Quorb probe $$"
out=$work/probe.out
"$probe" "$class" "$caption" >"$out" 2>"$work/probe.err" &
probe_pid=$!
pids+=($probe_pid)
if ! wait_for "$out" "ready depth 24 work 0 0 800 600 client 60 80"; then
    echo "probe stderr: $(cat "$work/probe.err")"
    echo "window manager: $(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1) $(cat "$work/openbox.log")"
    exit 1
fi

window=$(xdotool search --sync --limit 1 --name "^$caption\$")
xdotool windowactivate --sync "$window" 2>/dev/null
# The pixel area lands where the program put it; the frame goes around it.
read -r wx wy < <(window_origin "$window")
[ "$wx $wy" = "60 80" ] || fail "the window's pixels are at $wx $wy, not 60 80"

# Prints the colours of the given window points of a fresh screenshot, as RRGGBB each.
pixels() { xs colours "$wx" "$wy" 200 150 "$@"; }

check_pixels() {
    local expect=$1
    shift
    local got
    for _ in $(seq 20); do
        got=$(pixels "$@")
        [ "$got" = "$expect" ] && return 0
        sleep 0.05
    done
    fail "pixels at $* were '$got', expected '$expect'"
}

keep_shot probe-start
check_pixels "FF0000 0000FF " 20 20 180 130

xdotool mousemove --window "$window" 50 75 click 1
wait_for "$out" "down 50 75 1"
wait_for "$out" "up 50 75 1"
xdotool mousemove --window "$window" 150 75 click 3
wait_for "$out" "down 150 75 2"
keep_shot probe-clicked
check_pixels "00FF00 FFFF00 FF0000 0000FF " 50 75 150 75 20 20 180 130

xdotool click 4
wait_for "$out" "wheel 1"
xdotool click 5
wait_for "$out" "wheel -1"

xdotool type "Hi"
wait_for "$out" "char 72"
wait_for "$out" "char 105"
xdotool key Escape shift+Tab ctrl+a F1 Return Left Insert Delete Home End Prior Next BackSpace
wait_for "$out" "key 27 mods 0"
wait_for "$out" "key 9 mods 1"
wait_for "$out" "key 65 mods 2"
wait_for "$out" "key 112 mods 0"
wait_for "$out" "key 13 mods 0"
for code in 37 45 46 36 35 33 34 8; do wait_for "$out" "key $code mods 0"; done
grep -qx "char 97" "$out" && fail "Ctrl+A typed an a"
wait_for "$out" "char 1"
wait_for "$out" "char 27"
wait_for "$out" "char 13"

# The pointer, in screen coordinates: set, read back, and where X has it; moving it over the
# window gives window-relative positions.
xdotool key c
wait_for "$out" "cursor 65 85"
[ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "x:65 y:85" ] || fail "the pointer is elsewhere"

# A second copy steps aside and brings the first one back from the task bar.
xdotool windowminimize --sync "$window"
wait_for "$out" "minimise 1"
second=$("$probe" "$class" "$caption" 2>&1)
[ "$second" = "another copy is running" ] || fail "second copy said '$second'"
wait_for "$out" "activate"
wait_for "$out" "minimise 0"
check_pixels "00FF00 FF0000 " 50 75 20 20

# The close box: the window manager asks the window to close.
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key alt+F4
wait_for "$out" "close"
for _ in $(seq 100); do kill -0 "$probe_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$probe_pid" 2>/dev/null; then
    fail "the probe did not end after its close box"
else
    wait "$probe_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "the probe ended with status $status"
fi

if [ "$failures" -ne 0 ]; then
    echo "probe stderr:"
    cat "$work/probe.err"
    echo "probe printed:"
    cat "$out"
    echo "$failures failed"
    exit 1
fi
echo "real-window test passed"
