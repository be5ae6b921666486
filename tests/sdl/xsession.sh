# Shared by the real-window tests: a private X server on a free display, a window manager, and
# small helpers to wait for a program's output and read the screen. Source it after setting
# nothing; it exits 77 (skipped) when a tool is missing.
for tool in Xvfb openbox xdotool xprop xwininfo import; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (tools/install-deps.sh installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    [ -n "${KEEP_WORK:-}" ] && cp -r "$work" "$KEEP_WORK"; rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Waits up to 10 s for a line of FILE matching the pattern.
wait_for() {
    local file=$1 pattern=$2
    for _ in $(seq 200); do
        grep -qxE -- "$pattern" "$file" 2>/dev/null && return 0
        sleep 0.05
    done
    fail "no line '$pattern' in $(basename "$file"): $(tr '\n' '|' <"$file")"
    return 1
}

# The X server picks a free display number itself, so parallel runs never collide. A test may
# ask for another screen in QUORB_XVFB_SCREEN (WIDTHxHEIGHTxDEPTH).
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${QUORB_XVFB_SCREEN:-800x600x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Without a window manager nothing gets the keyboard focus.
HOME=$work openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done

# Keeps a full screenshot when QUORB_SHOT_DIR names a folder, to look at by eye.
keep_shot() {
    [ -n "${QUORB_SHOT_DIR:-}" ] && import -window root "$QUORB_SHOT_DIR/$1.png" 2>/dev/null
    return 0
}

# The questions about windows and pixels are answered by tests/support/xsession.py, each from one
# grab of the screen; these are its bash names.
xsession_py=$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)/xsession.py
xs() { python3 "$xsession_py" "$@"; }

# The colour of one screen pixel, as #RRGGBB.
screen_pixel() { xs pixel "$1" "$2"; }

# How many pixels of the screen rectangle X Y W H have the colour #RRGGBB.
pixels_of_colour() { xs count "$1" "$2" "$3" "$4" "$5"; }

# How many pixels of the screen rectangle X Y W H are dark (letters, marks): under half bright.
dark_pixels() { xs dark "$1" "$2" "$3" "$4"; }

# Where a window's pixels start on the screen: "X Y".
window_origin() { xs origin "$1"; }

# A window's size, "WIDTH HEIGHT"; nothing for a window that is gone.
window_size() { xs size "$1"; }

# Sets board_x, board_y: the board's top-left corner on the screen (xsession.py board_corner).
find_board() { read -r board_x board_y < <(xs board "$1"); }

# The first screen row from Y down (within ROWS) whose pixel in column X has the colour #RRGGBB.
first_row_of() { xs first-row "$1" "$2" "$3" "$4"; }

# Starts the game ($game) in the folder DIR with any further arguments; its output goes to game.out
# and game.err in the work folder, and game_pid names it.
start_game() {
    local dir=$1
    shift
    (cd "$dir" && exec "$game" "$@") >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    pids+=($game_pid)
}

# Waits up to 15 s (or SECONDS) for the game to end; false when it still runs. Sets game_status
# to its exit status.
wait_game_end() {
    local limit=${1:-15}
    for _ in $(seq $((limit * 20))); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            game_status=$?
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# Waits up to 15 s (or SECONDS) for a visible window whose title matches the pattern, while the
# game ($game_pid) runs; prints its id.
find_window() { xs find-window "$1" "${2:-15}" "${game_pid:-0}"; }

# Waits up to 15 s (or SECONDS) for the window to be gone from the screen (closed or hidden);
# false when it is still there.
wait_gone() { xs wait-gone "$1" "${2:-15}"; }

# The keyboard goes to the window, whoever draws its frame.
focus() { xs focus "$1"; }

# Presses Enter in the dialog with that title once it comes up (within 15 s, or SECONDS) and waits
# for it to close; false when it never came.
close_dialog() {
    local id
    id=$(find_window "$1" "${2:-15}") || return 1
    focus "$id"
    xdotool key Return
    wait_gone "$id" || fail "the dialog '$1' did not close on Enter"
    return 0
}

# Clicks the close box Wine draws at the right end of a window's title bar. The window manager
# keeps Alt+F4 for the windows it manages, and Wine's are not: there a player closes a window
# with its close box.
click_wine_close_box() {
    local width
    read -r width _ < <(window_size "$1")
    xdotool mousemove --window "$1" $((width - 12)) 10 click 1
}
