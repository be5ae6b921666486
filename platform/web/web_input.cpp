// The page's events, while the game sleeps: the canvas's mouse, wheel and keys through html5.h,
// the touches and the phone keyboard's text that the page's touch.js turns into pointer and key
// calls, and the paste and the call forward from another tab that the page makes itself. Each
// becomes a page event in desktop pixels and the game's virtual keys, queued by web.cpp until the
// game's next turn, where it is matched to a window.
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/keys.h"
#include "platform/web/web.h"
#include "platform/web/web_input.h"

namespace {
int modifiersOf(bool shift, bool ctrl, bool alt) {
    return (shift ? MOD_SHIFT : 0) | (ctrl ? MOD_CONTROL : 0) | (alt ? MOD_ALT : 0);
}

// Device pixels to game pixels rounds down, to the left of the view as well.
int gamePixel(int device, int scale) {
    return device >= 0 ? device / scale : -((-device + scale - 1) / scale);
}

Point desktopPoint(double clientX, double clientY) {
    int x = 0, y = 0;
    quorbWebDesktopPoint(clientX, clientY, &x, &y);
    int s = deviceScale();
    return {gamePixel(x, s), gamePixel(y, s)};
}

int buttonOf(unsigned short button) {
    return button == 0 ? 1 : button == 2 ? 2 : button == 1 ? 3 : 0;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* m, void*) {
    PageEvent e;
    e.at = desktopPoint(static_cast<double>(m->clientX), static_cast<double>(m->clientY));
    e.modifiers = modifiersOf(m->shiftKey, m->ctrlKey, m->altKey);
    notePointer(e.at);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        e.kind = InputKind::MouseMove;
    } else {
        e.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputKind::MouseDown : InputKind::MouseUp;
        e.button = buttonOf(m->button);
        if (e.button == 0) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) quorbWebGesture();
    }
    queuePageEvent(e);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* w, void*) {
    PageEvent e;
    e.kind = InputKind::Wheel;
    e.at =
        desktopPoint(static_cast<double>(w->mouse.clientX), static_cast<double>(w->mouse.clientY));
    // One notch a wheel step, whatever unit the page counts it in.
    e.wheel = w->deltaY < 0 ? 1 : w->deltaY > 0 ? -1 : 0;
    if (e.wheel) queuePageEvent(e);
    return EM_TRUE;
}

// The page's key codes are the desktop's virtual keys for every key the game knows.
int keyCodeOf(unsigned long code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return static_cast<int>(code);
    if (code >= 96 && code <= 105) return '0' + static_cast<int>(code - 96); // the number pad
    if (code >= KEY_F1 && code <= KEY_F1 + 11) return static_cast<int>(code);
    switch (code) {
    case KEY_BACKSPACE:
    case KEY_TAB:
    case KEY_ENTER:
    case KEY_SHIFT:
    case KEY_CONTROL:
    case KEY_ALT:
    case KEY_ESCAPE:
    case KEY_SPACE:
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN:
    case KEY_END:
    case KEY_HOME:
    case KEY_LEFT:
    case KEY_UP:
    case KEY_RIGHT:
    case KEY_DOWN:
    case KEY_INSERT:
    case KEY_DELETE:
        return static_cast<int>(code);
    default:
        return KEY_NONE;
    }
}

// The one character a key's name stands for, or 0 for named keys ("Enter", "F1") and for what
// is not Latin-1.
char32_t characterOf(const char* key) {
    const auto* p = reinterpret_cast<const unsigned char*>(key);
    if (p[0] == 0) return 0;
    if (p[0] < 0x80) return p[1] == 0 ? p[0] : 0;
    if ((p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80 && p[2] == 0)
        return static_cast<char32_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
    return 0;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* k, void*) {
    quorbWebGesture();
    PageEvent e;
    e.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
    e.key = keyCodeOf(k->keyCode);
    e.modifiers = modifiersOf(k->shiftKey, k->ctrlKey, k->altKey);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && k->repeat) e.modifiers |= MOD_REPEAT;
    // Ctrl+V is left to the page, whose paste event brings the text and then the key.
    if (e.key == 'V' && (e.modifiers & MOD_CONTROL) && !(e.modifiers & MOD_ALT)) return EM_FALSE;
    if (e.key != KEY_NONE) queuePageEvent(e);
    char32_t c = characterOf(k->key);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && c && !(e.modifiers & (MOD_CONTROL | MOD_ALT))) {
        PageEvent text;
        text.kind = InputKind::Text;
        text.character = c;
        queuePageEvent(text);
    }
    // Every key is the game's while the canvas has the focus: F1, F5, Ctrl+G and the rest.
    return EM_TRUE;
}
} // namespace

void listenToPage() {
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_wheel_callback("#canvas", nullptr, EM_TRUE, onWheel);
    emscripten_set_keydown_callback("#canvas", nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback("#canvas", nullptr, EM_TRUE, onKey);
    // The hidden text field that holds the phone keyboard (touch.js) hears a tablet's real keys.
    emscripten_set_keydown_callback("#typing", nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback("#typing", nullptr, EM_TRUE, onKey);
}

// --- what the page calls ---

extern "C" {
// A paste on the canvas: its text is what Ctrl+V will read, then the keys follow.
EMSCRIPTEN_KEEPALIVE void quorbWebPasted(const char* text) {
    notePastedText(text ? text : "");
    PageEvent e;
    e.kind = InputKind::KeyDown;
    e.key = 'V';
    e.modifiers = MOD_CONTROL;
    queuePageEvent(e);
    e.kind = InputKind::KeyUp;
    queuePageEvent(e);
}

// A touch as the mouse (touch.js): kind 0 a move, 1 a press, 2 a release, of button 1 (left) or
// 2 (right), at a page position in CSS pixels.
EMSCRIPTEN_KEEPALIVE void quorbWebPointer(int kind, double clientX, double clientY, int button) {
    PageEvent e;
    e.at = desktopPoint(clientX, clientY);
    notePointer(e.at);
    if (kind == 0) {
        e.kind = InputKind::MouseMove;
    } else {
        if (button != 1 && button != 2) return;
        e.kind = kind == 1 ? InputKind::MouseDown : InputKind::MouseUp;
        e.button = button;
        if (kind == 1) quorbWebGesture();
    }
    queuePageEvent(e);
}

// What the phone's keyboard typed (touch.js): a character comes as a desktop keyboard gives it,
// its key down (for letters and digits), the character, its key up; Backspace and Enter as keys.
EMSCRIPTEN_KEEPALIVE void quorbWebTyped(int character) {
    if (character <= 0) return;
    PageEvent key;
    key.kind = InputKind::KeyDown;
    if (character == '\b' || character == '\r') {
        key.key = character == '\b' ? KEY_BACKSPACE : KEY_ENTER;
    } else {
        if (character > 0xFF || character < 0x20) return; // our texts are Latin-1
        char upper =
            static_cast<char>(character >= 'a' && character <= 'z' ? character - 32 : character);
        key.key = keyCodeOf(static_cast<unsigned char>(upper));
        if (upper < '0' || (upper > '9' && upper < 'A') || upper > 'Z') key.key = KEY_NONE;
    }
    if (key.key != KEY_NONE) queuePageEvent(key);
    if (key.key != KEY_BACKSPACE && key.key != KEY_ENTER) {
        PageEvent text;
        text.kind = InputKind::Text;
        text.character = static_cast<char32_t>(character);
        queuePageEvent(text);
    }
    if (key.key != KEY_NONE) {
        key.kind = InputKind::KeyUp;
        queuePageEvent(key);
    }
}

// Another tab of the game was opened and asked this one forward.
EMSCRIPTEN_KEEPALIVE void quorbWebActivate() {
    PageEvent e;
    e.kind = InputKind::Activate;
    queuePageEvent(e);
}
}
