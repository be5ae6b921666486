// What each kind of control keeps of its own, beside the fields every control has. A control
// holds one of these in its `state`, the one its kind's ControlClass makes it with.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/window.h"

// A control pressed as a push button is (platform/controls/pressable.cpp): shown pressed while
// the pointer that went down on it is over it. A pressable kind's state derives from this.
struct PressState {
    bool pressed = false;
};

// A push button.
struct ButtonState : PressState {};

// A list box's lines, and the list a combo box drops.
struct ListState {
    std::vector<std::string> lines;
    int top = 0;
    int selected = -1;
    int thumbGrab = -1; // pixel offset of the pointer inside the thumb while dragging it
};

// An edit field's caret and selection, and a combo box's field.
struct FieldState {
    int caret = 0;
    int anchor = 0;
    int scroll = 0; // pixels scrolled off on the left
};

// A drop-down combo box: a field over a list that drops below it in a pop-up window.
struct ComboState {
    ListState list;
    FieldState field;
    int dropHeight = 0; // the dropped list's height, below the field
    bool dropped = false;
    WindowId dropWindow = 0;
    int hot = -1; // the drop list's line under the pointer
};

// A static text keeps nothing of its own.
using ControlState = std::variant<std::monostate, ButtonState, ListState, FieldState, ComboState>;
