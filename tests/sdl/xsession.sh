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

# The colour of one screen pixel, as #RRGGBB.
screen_pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}'
}

# How many pixels of the screen rectangle X Y W H have the colour #RRGGBB.
pixels_of_colour() {
    import -window root -crop "$3x$4+$1+$2" -depth 8 txt:- 2>/dev/null | grep -c "$5"
}

# How many pixels of the screen rectangle X Y W H are dark (letters, marks): under half bright.
dark_pixels() {
    import -window root -crop "$3x$4+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '{ if ($1 + $2 + $3 < 384) n++ } END { print n + 0 }'
}

# Where a window's pixels start on the screen: "X Y".
window_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                             END { print x, y }'
}

# A window's size, "WIDTH HEIGHT"; nothing for a window that is gone.
window_size() {
    xwininfo -id "$1" 2>/dev/null | awk '/^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
                                         END { if (w) print w, h }'
}

# Sets board_x, board_y: the board's top-left corner on the screen, below the menu bar (and
# below the title bar where Wine draws it inside the window). Cell 0 starts with four white rows
# and columns and then its black outline. Waits up to 10 s for the board to be drawn; without
# it, the window's own corner.
find_board() {
    local mx my found
    read -r mx my < <(window_origin "$1")
    for _ in $(seq 100); do
        read -r board_x board_y found < <(import -window root -crop "120x120+$mx+$my" -depth 8 rgb:- |
            board_corner "$mx" "$my")
        [ "$found" = 1 ] && return 0
        sleep 0.1
    done
}
board_corner() {
    python3 -c "
import sys
data = sys.stdin.buffer.read()
def at(x, y):
    return data[(y * 120 + x) * 3:(y * 120 + x) * 3 + 3]
found = ($1, $2, 0)
for y in range(100):
    x = next((x for x in range(60) if all(at(x + i, y) == b'\xff\xff\xff' for i in range(40))), None)
    if x is not None and at(x + 4, y + 4) == b'\0\0\0' and at(x + 3, y + 4) == b'\xff\xff\xff':
        found = ($1 + x, $2 + y, 1)
        break
print(*found)"
}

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
find_window() {
    local pattern=$1 limit=${2:-15} id
    for _ in $(seq $((limit * 20))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

# Waits up to 15 s (or SECONDS) for the window to be gone from the screen (closed or hidden);
# false when it is still there.
wait_gone() {
    local id=$1 limit=${2:-15}
    for _ in $(seq $((limit * 20))); do
        xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.05
    done
    return 1
}

# The keyboard goes to the window, whoever draws its frame. The window manager activates the
# windows it manages; Wine's own frames (override-redirect windows) it leaves alone, and those
# take the focus directly.
focus() {
    if ! xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'; then
        xdotool windowactivate --sync "$1" 2>/dev/null
    fi
    xdotool windowfocus --sync "$1" 2>/dev/null
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
}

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
