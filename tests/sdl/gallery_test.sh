#!/usr/bin/env bash
# Drives quorb-gallery on a private X server with a window manager: the menu by mouse and by
# keyboard, the accelerator, a dialog with every control (typing, Tab, the list, the combo box,
# a button, Enter, Esc) and a message box, checking what it prints and the screen's pixels.
# Usage: gallery_test.sh GALLERY
set -uo pipefail

gallery=$1
here=$(dirname "$0")
# shellcheck source=tests/sdl/xsession.sh
. "$here/xsession.sh"

out=$work/gallery.out
(cd "$work" && exec "$gallery") >"$out" 2>"$work/gallery.err" &
gallery_pid=$!
pids+=($gallery_pid)
if ! wait_for "$out" "ready client 43 81 bar 19"; then
    echo "gallery stderr: $(cat "$work/gallery.err")"
    exit 1
fi
window=$(xdotool search --sync --limit 1 --name "^Quorb gallery\$")
xdotool windowactivate --sync "$window" 2>/dev/null
read -r wx wy < <(window_origin "$window")
[ "$wx $wy" = "43 62" ] || fail "the gallery's pixels are at $wx $wy, not 43 62"
# Bar item rectangles, in the window's pixels: "left top right bottom".
bar_item() { sed -n "s/^bar item $1 //p" "$out"; }
read -r file_l _ file_r file_b < <(bar_item 0)
read -r opt_l _ opt_r opt_b < <(bar_item 1)

# The menu bar is the desktop's grey, the client the gallery's pale yellow with two squares.
keep_shot gallery-start
check_screen() {
    local x=$1 y=$2 expect=$3 what=$4 got
    for _ in $(seq 20); do
        got=$(screen_pixel "$((wx + x))" "$((wy + y))")
        [ "$got" = "$expect" ] && return 0
        sleep 0.05
    done
    fail "$what: $got at $x $y, expected $expect"
}
check_screen 250 5 "#C0C0C0" "menu bar"
check_screen 250 150 "#FFFFE0" "client"
check_screen 70 120 "#C80000" "red square"

# Options by mouse: the pop-up opens under its bar item; its first item toggles a check mark.
xdotool mousemove --window "$window" $(((opt_l + opt_r) / 2)) 9 click 1
sleep 0.3
keep_shot gallery-menu
check_screen $((opt_l + 2)) $((opt_b + 1)) "#FFFFFF" "the pop-up's light top edge"
[ "$(dark_pixels $((wx + opt_l + 3)) $((wy + opt_b + 3)) 20 17)" -gt 5 ] ||
    fail "no check mark on the checked item"
xdotool mousemove --window "$window" $((opt_l + 20)) $((opt_b + 3 + 8)) click 1
wait_for "$out" "command 110"
wait_for "$out" "checked 0"
# The grey item does nothing.
xdotool mousemove --window "$window" $(((opt_l + opt_r) / 2)) 9 click 1
sleep 0.2
xdotool mousemove --window "$window" $((opt_l + 20)) $((opt_b + 3 + 17 + 8)) click 1
sleep 0.2
# Esc closes the pop-up, a second Esc leaves the menu bar.
xdotool key Escape Escape
sleep 0.1
grep -q "grey item chosen" "$out" && fail "the grey item gave its command"

# A click in the client, and typing to the window.
xdotool mousemove --window "$window" 100 100 click 3
wait_for "$out" "click 100 81 2"
xdotool type "q"
wait_for "$out" "char 113"

# F2 opens the dialog; the edit field has the focus.
xdotool key F2
wait_for "$out" "dialog open"
dialog=$(xdotool search --sync --limit 1 --name "^Every control\$")
read -r dx dy < <(window_origin "$dialog")
sleep 0.2
keep_shot gallery-dialog
# A second copy while the dialog is open steps aside; the dialog stays above its owner.
second=$(cd "$work" && "$gallery" 2>&1)
[ "$second" = "another copy is running" ] || fail "second copy said '$second'"
sleep 0.3
keep_shot gallery-second-copy
[ "$(screen_pixel $((dx + 20)) $((dy + 5)))" = "#C0C0C0" ] ||
    fail "the dialog went under its owner when another copy asked us forward"
# A click on the owner's frame while the dialog is open leaves the dialog on top, with the keys.
xdotool mousemove $((wx + 150)) $((wy - 10)) click 1
sleep 0.3
[ "$(screen_pixel $((dx + 20)) $((dy + 5)))" = "#C0C0C0" ] ||
    fail "the dialog went under its owner when the owner was clicked"
xdotool type "Tiles"
# Tab to the combo box, type into its field, Tab to the list, pick a line with the arrows.
xdotool key Tab
xdotool type "Go"
wait_for "$out" "colour typed Go"
xdotool key Tab Down Down
wait_for "$out" "list 1"
# Press me, by mouse (dialog units 115 37 98 14 are pixels 172 60 147 22).
xdotool mousemove --window "$dialog" $((172 + 70)) $((60 + 11)) click 1
wait_for "$out" "pressed"
# The disabled button does nothing.
xdotool mousemove --window "$dialog" $((172 + 70)) $((89 + 11)) click 1
sleep 0.2
keep_shot gallery-dialog-filled
# The typed name shows in black letters in the edit field, the chosen line in navy.
[ "$(dark_pixels $((dx + 12)) $((dy + 29)) 60 18)" -gt 20 ] ||
    fail "no letters in the edit field"
[ "$(screen_pixel $((dx + 100)) $((dy + 81)))" = "#000080" ] || fail "the chosen line is not marked"
[ "$(grep -c '^pressed$' "$out")" = "1" ] || fail "a click beside Press me pressed it"
grep -q "disabled pressed" "$out" && fail "the disabled button pressed"
# Enter presses the default button (once the focus is off the other push button).
xdotool mousemove --window "$dialog" 40 35 click 1
sleep 0.1
xdotool key Return
wait_for "$out" "ok name 'Tiles' colour 'Go' line 1"
wait_for "$out" "dialog result 1"

# Again, and Esc cancels.
xdotool key F2
wait_for "$out" "dialog open.*" >/dev/null
sleep 0.2
xdotool key Escape
wait_for "$out" "cancel"
wait_for "$out" "dialog result 2"

# The message box by keyboard: Alt+F, then M.
xdotool key alt+f
sleep 0.2
xdotool key m
wait_for "$out" "command 101"
box=$(xdotool search --sync --limit 1 --name "^Gallery\$")
sleep 0.2
keep_shot gallery-message
read -r bx by < <(window_origin "$box")
[ -n "$bx" ] || fail "no message box window"
[ "$(pixels_of_colour "$bx" "$by" 170 70 '#FFFF00')" -gt 20 ] || fail "no warning sign in the box"
[ "$(dark_pixels $((bx + 50)) "$by" 120 50)" -gt 40 ] || fail "no text in the box"
xdotool key Return
wait_for "$out" "message box result 1"

# File > Exit, by mouse, ends the program.
xdotool mousemove --window "$window" $(((file_l + file_r) / 2)) 9 click 1
sleep 0.2
xdotool mousemove --window "$window" $((file_l + 20)) $((file_b + 3 + 17 + 17 + 9 + 8)) click 1
wait_for "$out" "command 102"
for _ in $(seq 100); do kill -0 "$gallery_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$gallery_pid" 2>/dev/null; then
    fail "the gallery did not end after File > Exit"
else
    wait "$gallery_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "the gallery ended with status $status"
fi

if [ "$failures" -ne 0 ]; then
    echo "gallery stderr:"
    cat "$work/gallery.err"
    echo "gallery printed:"
    cat "$out"
    echo "$failures failed"
    exit 1
fi
echo "gallery test passed"
