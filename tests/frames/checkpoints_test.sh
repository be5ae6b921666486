#!/usr/bin/env bash
# The screen shows what the game drew, pixel for pixel, all through one game: the same moves are
# played by the headless runner, which takes its own picture of the window in front at each
# checkpoint, and by a player in a real window under Xvfb and openbox (or under Wine), whose
# window is grabbed from the X server until it shows that picture (or a generous limit passes).
# Each checkpoint is a row of the table below: its name and what the player does before it.
#   checkpoints_test.sh GAME SCRIPT [2]
#                                      GAME is the Linux program, or a script that starts
#                                      quorb.exe under Wine; SCRIPT is quorb-script. With 2, the
#                                      game plays doubled on a 2560 x 1440 screen, and each
#                                      picture on the screen is the runner's doubled, pixel for
#                                      pixel; the clicks go to the doubled points.
set -uo pipefail

game=$(realpath "$1")
runner=$(realpath "$2")
scale=${3:-1}
here=$(cd "$(dirname "$0")" && pwd)
[ "$scale" = 2 ] && export QUORB_XVFB_SCREEN=2560x1440x24
source "$here/../sdl/xsession.sh"
source "$here/player.sh"
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
frames() { python3 "$here/frames.py" "$@"; }
# Under Wine (the window manager leaves Wine's windows alone) every window of the game is an X
# window of its own, drawn by Wine with its frame: caption and borders around the client area.
wine_game=0
case "$game" in *wine*) wine_game=1 ;; esac

# The player is on the Two-Tailed Mouse (its board starts the same every time) with seven puzzles
# open, so that the colour puzzle Chromo 1 (whose rows also always start the same) is on the menu.
# Moves: "key K" (xdotool's key names), "click X Y" (a left click on the board), "point X Y"
# (the pointer moves there), "wait MS" (the headless clock goes on; the real window is waited
# on anyway).
table=$(cat <<'EOF'
player-dialog
intro           key Return
board           key Escape
valid-click     click 50 50
shake           click 300 50
restart-intro   point 390 390; key alt+p; key Down; key Down; key Down; key Down; key Return
restart         key Escape
puzzles-menu    key alt+p
help-menu       key Right
help-viewer     key Escape; key Escape; key F2
after-help      key alt+F4
ring-intro      key alt+p; key Down; key Down; key Down; key Down; key Down; key Down; key Return
rings           key Escape; click 150 50; wait 1000
EOF
)

# --- the player, made by the runner ---
profile=$work/profile
make_player "$profile" Table 7 40015 || { echo "FAIL: could not make the player"; exit 1; }

# Doubled, the player dialog doubles by itself on the large screen, and the player has chosen
# the doubled board (doubleSize, at byte 432 of the profile). The runner plays on a work area of
# the same size, and takes its pictures in the game's own pixels.
launch=launch
if [ "$scale" = 2 ]; then
    printf '\x01' | dd of="$profile/Table.ply" bs=1 seek=432 conv=notrunc status=none
    launch="launch work-area=2560x1440"
fi

# --- the game's own pictures ---
shots=$work/headless
mkdir -p "$shots"
cp "$profile/Table.ply" "$profile/Quorb.rec" "$shots/"
{
    echo "$launch"
    while read -r name moves; do
        IFS=';' read -ra steps <<<"$moves"
        for step in "${steps[@]}"; do
            read -r verb a b <<<"$step"
            case "$verb" in
            key) echo "key $a" ;;
            click) echo "mouse left $a $b" ;;
            point) echo "pointer $a $b" ;;
            wait) echo "wait $a" ;;
            esac
        done
        echo "screenshot-window $name.png"
    done <<<"$table"
} >"$work/table.qs"
(cd "$shots" && "$runner" "$work/table.qs" >"$work/headless.out" 2>&1) ||
    { echo "FAIL: the headless runner could not play the game: $(tail -3 "$work/headless.out")"; exit 1; }

# --- the real window ---
export XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME/quorb"
play=$work/play
mkdir -p "$play"
# The Linux game keeps its players in its data folder, the Windows game in the folder it starts in.
cp "$profile/Table.ply" "$profile/Quorb.rec" "$XDG_DATA_HOME/quorb/"
cp "$profile/Table.ply" "$profile/Quorb.rec" "$play/"
(cd "$play" && exec "$game") >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
pids+=($game_pid)

# The game's shown windows as "ID WIDTH HEIGHT", one a line. Wine's windows (its menus too) all
# carry the program's class; the X server is the test's own.
game_windows() {
    local id ids size
    if [ "$wine_game" = 1 ]; then
        ids=$(xdotool search --onlyvisible --class '^quorb\.exe$' 2>/dev/null)
    else
        ids=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null)
    fi
    for id in $ids; do
        size=$(window_size "$id")
        [ -n "$size" ] && echo "$id $size"
    done
}

# client_at W H WIDTH HEIGHT: where a client area of WIDTH x HEIGHT lies in a window of W x H,
# as "X Y"; false when it cannot be in it. The SDL window is its client area; Wine's frame has
# borders of one width on three sides and the caption above.
client_at() {
    local border
    if [ "$wine_game" = 0 ]; then
        [ "$1" = "$3" ] && [ "$2" = "$4" ] && echo 0 0
        return
    fi
    border=$((($1 - $3) / 2))
    [ "$1" -ge "$3" ] && [ $((($1 - $3) % 2)) = 0 ] && [ $(($2 - $4 - border)) -ge 0 ] &&
        echo "$border" $(($2 - $4 - border))
}

# shows NAME: waits up to 20 s for a window of the game, of the picture's size, to show the
# headless runner's picture NAME.png pixel for pixel; sets front to it.
shows() {
    local png=$shots/$1.png size width height id w h x y
    if [ "$scale" = 2 ]; then
        # Every pixel 2 x 2, nothing smoothed.
        convert "$png" -scale 200% "PNG24:$work/$1.x2.png" || return 1
        png=$work/$1.x2.png
    fi
    frames raw "$png" "$work/$1.want" || return 1
    size=$(identify -format '%w %h' "$png")
    read -r width height <<<"$size"
    for _ in $(seq 200); do
        while read -r id w h; do
            read -r x y < <(client_at "$w" "$h" "$width" "$height") || continue
            import -window "$id" -crop "${width}x$height+$x+$y" -depth 8 "rgb:$work/$1.shown" \
                2>/dev/null || continue
            if cmp -s "$work/$1.shown" "$work/$1.want"; then
                front=$id
                return 0
            fi
        done < <(game_windows)
        sleep 0.1
    done
    [ -n "${QUORB_SHOT_DIR:-}" ] && cp "$png" "$QUORB_SHOT_DIR/checkpoint-$1-headless.png" &&
        import -window root "$QUORB_SHOT_DIR/checkpoint-$1-screen.png" 2>/dev/null
    if [ -s "$work/$1.shown" ]; then
        echo "$1: $(frames differ "$work/$1.shown" "$png")"
    else
        echo "$1: no window of the game has a client area of $width x $height"
    fi
    return 1
}

# Keys go to the window of the last checkpoint, unless it is an open menu (the main window
# keeps the keyboard then). Under Wine every window is one the window manager leaves alone, and
# a menu is the one without a caption.
is_popup() {
    if [ "$wine_game" = 1 ]; then
        [ -z "$(xdotool getwindowname "$1" 2>/dev/null)" ]
    else
        xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes'
    fi
}

# Moves the pointer to X Y on the board of the main window, below its menu bar: the headless
# picture of the board tells how large the client area is.
point_at() {
    local size width height w h x y
    [ -n "$main" ] || main=$(find_window "^Training: 05")
    size=$(identify -format '%w %h' "$shots/board.png")
    read -r width height <<<"$size"
    width=$((width * scale))
    height=$((height * scale))
    read -r w h < <(window_size "$main")
    read -r x y < <(client_at "$w" "$h" "$width" "$height")
    xdotool mousemove --window "$main" $((x + $1 * scale)) $((y + height - 396 * scale + $2 * scale))
}

main=""
front=""
while read -r name moves; do
    IFS=';' read -ra steps <<<"$moves"
    for step in "${steps[@]}"; do
        read -r verb a b <<<"$step"
        case "$verb" in
        key)
            [ -n "$front" ] && ! is_popup "$front" && focus "$front"
            if [ "$wine_game" = 1 ] && [ "$a" = alt+F4 ]; then
                click_wine_close_box "$front"
            else
                xdotool key "$a"
            fi
            ;;
        click | point)
            point_at "$a" "$b"
            [ "$verb" = click ] && xdotool click 1
            ;;
        esac
    done
    if shows "$name"; then
        echo "$name: the screen shows the game's own picture"
    else
        fail "$name: the screen does not show the game's own picture"
    fi
    [ "$name" = player-dialog ] && focus "$front"
done <<<"$table"

if [ "$failures" -ne 0 ]; then
    echo "game stderr:"; cat "$work/game.err"
    echo "$failures failed"
    exit 1
fi
echo "checkpoint test passed"
