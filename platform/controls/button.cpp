// The push button: pressed by the pointer, Space, Enter when it is the default, or its mnemonic.
#include <algorithm>

#include "platform/controls/controls.h"
#include "platform/keys.h"

ButtonState* buttonOf(Control& c) {
    return std::get_if<ButtonState>(&c.state);
}

const ButtonState* buttonOf(const Control& c) {
    return std::get_if<ButtonState>(&c.state);
}

void pressButton(Window& w, Control& c) {
    if (!c.enabled) return;
    notify(w, c, NOTIFY_CLICKED);
}

namespace {
void drawButton(Window& w, Surface& s, const Control& c, int dy) {
    Rect r = offset(c.rect, dy);
    const Control* def = defaultButton(w);
    bool isDefault = def == &c && w.popup == PopupKind::None;
    bool focused = w.focus >= 0 && &w.controls[w.focus] == &c;
    fillRect(s, r, COLOUR_FACE);
    if (isDefault) {
        drawFrame(s, r, COLOUR_DARK);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    int shift = 0;
    if (buttonOf(c)->pressed) {
        drawFrame(s, r, COLOUR_SHADOW);
        shift = 1;
    } else {
        drawRaisedEdge(s, r);
    }
    Rect inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    int tw = textWidth(c.text, true);
    int x = (r.left + r.right - tw) / 2 + shift;
    int y = (r.top + r.bottom - LINE) / 2 + shift;
    if (c.enabled)
        drawText(s, inner, x, y, c.text, COLOUR_TEXT, true);
    else {
        drawText(s, inner, x + 1, y + 1, c.text, COLOUR_LIGHT, true);
        drawText(s, inner, x, y, c.text, COLOUR_GREY_TEXT, true);
    }
    if (focused && c.enabled) drawFocusFrame(s, {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
}
} // namespace

namespace {
// Space presses a button; other keys go on to the dialog (a viewer's scrolling, a copy).
bool buttonKey(Window& w, Control& c, int key, int /*mods*/) {
    if (key != KEY_SPACE) return false;
    pressButton(w, c);
    return true;
}

void buttonMouseDown(Window& w, Control& c, Point /*p*/) {
    buttonOf(c)->pressed = true;
    changed(w);
}

// The button shows pressed only while the pointer is over it.
void buttonMouseMove(Window& w, Control& c, Point p) {
    ButtonState& button = *buttonOf(c);
    bool in = inside(c.rect, p);
    if (in != button.pressed) {
        button.pressed = in;
        changed(w);
    }
}

void createButton(Control& c) {
    c.state = ButtonState{};
}

void buttonMouseUp(Window& w, Control& c, Point p) {
    ButtonState& button = *buttonOf(c);
    bool click = button.pressed && inside(c.rect, p);
    button.pressed = false;
    changed(w);
    if (click) pressButton(w, c);
}
} // namespace

const ControlClass BUTTON_CLASS{
    drawButton,         buttonKey, buttonMouseDown, buttonMouseMove, buttonMouseUp,
    tabStopWhenEnabled, true,      false,           createButton};
