// Pressing a control as a push button is pressed, for the button and any kind pressed like it.
#include <type_traits>

#include "platform/controls/controls.h"
#include "platform/keys.h"

PressState* pressOf(Control& c) {
    return std::visit(
        [](auto& state) -> PressState* {
            if constexpr (std::is_base_of_v<PressState, std::decay_t<decltype(state)>>)
                return &state;
            else
                return nullptr;
        },
        c.state);
}

const PressState* pressOf(const Control& c) {
    return pressOf(const_cast<Control&>(c));
}

void pressControl(Window& w, Control& c) {
    const ControlClass& kind = controlClass(c.kind);
    if (c.enabled && kind.press) kind.press(w, c);
}

// Every key stops here, so arrows and letters do not reach the dialog past a focused button.
bool pressableKey(Window& w, Control& c, int key, int /*modifiers*/) {
    if (key == KEY_SPACE) pressControl(w, c);
    return true;
}

void pressableMouseDown(Window& w, Control& c, Point /*p*/) {
    if (PressState* press = pressOf(c)) {
        press->pressed = true;
        changed(w);
    }
}

void pressableMouseMove(Window& w, Control& c, Point p) {
    PressState* press = pressOf(c);
    bool in = inside(c.rect, p);
    if (press && in != press->pressed) {
        press->pressed = in;
        changed(w);
    }
}

void pressableMouseUp(Window& w, Control& c, Point p) {
    PressState* press = pressOf(c);
    if (!press) return;
    bool pressed = press->pressed && inside(c.rect, p);
    press->pressed = false;
    changed(w);
    if (pressed) pressControl(w, c);
}
