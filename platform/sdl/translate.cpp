// SDL's words for keys, buttons, modifiers and texts, turned into ours.
#include "platform/sdl/translate.h"

#include "platform/keys.h"

// Walks the text one character at a time: the lead byte tells how many continuation bytes must
// follow, and i then jumps past all of them. Empty text counts as valid.
bool validUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int more = c < 0x80             ? 0
                   : (c & 0xE0) == 0xC0 ? 1
                   : (c & 0xF0) == 0xE0 ? 2
                   : (c & 0xF8) == 0xF0 ? 3
                                        : -1;
        // 0xC0 and 0xC1 could only begin two-byte forms of plain ASCII, so they are refused. The
        // last test needs more + 1 bytes from i on: a lone 0xC3 at the end gives more = 1 with 1
        // byte left, and 1 >= 1 fails it before the loop below can read past the end.
        if (more < 0 || (more == 1 && c < 0xC2) ||
            static_cast<std::size_t>(more) >= text.size() - i)
            return false;
        for (int k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += 1 + more;
    }
    return true;
}

std::string titleText(std::string_view text) {
    // The decision is made for the whole text: a single malformed byte sends everything through
    // the Latin-1 path, where each byte becomes the code point of the same number.
    if (validUtf8(text)) return std::string(text);
    std::string out;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // Two bytes are enough for anything up to 0xFF: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80
            // | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Each KMOD mask used here holds both the left and the right key's bit, so either one sets ours.
// Lock keys are dropped.
int modifiersOf(Uint16 mod) {
    int m = 0;
    if (mod & KMOD_SHIFT) m |= MOD_SHIFT;
    if (mod & KMOD_CTRL) m |= MOD_CONTROL;
    if (mod & KMOD_ALT) m |= MOD_ALT;
    return m;
}

int keyCodeOf(SDL_Keycode key) {
    // SDL's letter codes are the lower-case ASCII ones whatever Shift does, so the offset from
    // SDLK_a picks the capital.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return KEY_F1 + (key - SDLK_F1);
    // SDL numbers the keypad 1 to 9 and then 0, so the zero falls outside this range and has its
    // own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return '1' + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_KP_0:
        return '0';
    case SDLK_BACKSPACE:
        return KEY_BACKSPACE;
    case SDLK_TAB:
        return KEY_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KEY_ENTER;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KEY_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KEY_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return KEY_ALT;
    case SDLK_ESCAPE:
        return KEY_ESCAPE;
    case SDLK_SPACE:
        return KEY_SPACE;
    case SDLK_PAGEUP:
        return KEY_PAGE_UP;
    case SDLK_PAGEDOWN:
        return KEY_PAGE_DOWN;
    case SDLK_END:
        return KEY_END;
    case SDLK_HOME:
        return KEY_HOME;
    case SDLK_LEFT:
        return KEY_LEFT;
    case SDLK_UP:
        return KEY_UP;
    case SDLK_RIGHT:
        return KEY_RIGHT;
    case SDLK_DOWN:
        return KEY_DOWN;
    case SDLK_INSERT:
        return KEY_INSERT;
    case SDLK_DELETE:
        return KEY_DELETE;
    default:
        return KEY_NONE;
    }
}

// SDL counts the middle button as 2 and the right one as 3, the reverse of ours, so the number
// cannot be passed through.
int mouseButtonOf(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 1;
    case SDL_BUTTON_RIGHT:
        return 2;
    case SDL_BUTTON_MIDDLE:
        return 3;
    default:
        return 0;
    }
}
