// The push button: pressed by the pointer or Space (pressable.cpp), Enter when it is the
// default, or its mnemonic.
#include <algorithm>

#include "platform/controls/controls.h"

// Paints a push button and turns a press into a notification; keys and pointer are handled by the
// shared pressable functions. createButton gives the control its ButtonState, drawButton shows the
// pressed flag kept there, and clickButton, the class's press entry, sends NOTIFY_CLICKED. The
// state has to be made before the first paint, since drawButton relies on buttonOf finding it.
ButtonState* buttonOf(Control& c) {
    return std::get_if<ButtonState>(&c.state);
}

const ButtonState* buttonOf(const Control& c) {
    return std::get_if<ButtonState>(&c.state);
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
        // The rest is laid out in the smaller rectangle, so the default button's dark frame stays
        // outside its edge.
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
    // Between edges 10 and 90, a text 30 wide starts at 35, or at 36 when pressed.
    int x = (r.left + r.right - tw) / 2 + shift;
    int y = (r.top + r.bottom - LINE) / 2 + shift;
    if (c.enabled)
        drawText(s, inner, x, y, c.text, COLOUR_TEXT, true);
    else {
        // The light copy goes first, so that the grey text lies over it and looks engraved.
        drawText(s, inner, x + 1, y + 1, c.text, COLOUR_LIGHT, true);
        drawText(s, inner, x, y, c.text, COLOUR_GREY_TEXT, true);
    }
    if (focused && c.enabled) drawFocusFrame(s, {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
}
} // namespace

namespace {
void clickButton(Window& w, Control& c) {
    notify(w, c, NOTIFY_CLICKED);
}

void createButton(Control& c) {
    c.state = ButtonState{};
}
} // namespace

const ControlClass BUTTON_CLASS{drawButton,
                                pressableKey,
                                pressableMouseDown,
                                pressableMouseMove,
                                pressableMouseUp,
                                tabStopWhenEnabled,
                                true,
                                false,
                                createButton,
                                clickButton};
