// Key codes of the platform layer: letters and digits are their upper-case ASCII codes.
#pragma once

enum KeyCode : int {
    KEY_NONE = 0,
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_SHIFT = 16,
    KEY_CONTROL = 17,
    KEY_ALT = 18,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_PAGE_UP = 33,
    KEY_PAGE_DOWN = 34,
    KEY_END = 35,
    KEY_HOME = 36,
    KEY_LEFT = 37,
    KEY_UP = 38,
    KEY_RIGHT = 39,
    KEY_DOWN = 40,
    KEY_INSERT = 45,
    KEY_DELETE = 46,
    KEY_F1 = 112,
    KEY_F2 = 113,
    KEY_F4 = 115,
    KEY_F10 = 121,
};

enum KeyModifier : int {
    MOD_SHIFT = 1,
    MOD_CONTROL = 2,
    MOD_ALT = 4,
    // With a key press: the key is held and the system repeats it (no chord; a click by the
    // keyboard is taken once, at the press).
    MOD_REPEAT = 8,
};
