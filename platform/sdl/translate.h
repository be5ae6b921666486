// SDL's words for keys, buttons, modifiers and texts, turned into ours: pure translation, shared
// by the backend's event loop and its window captions.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

// Whether the bytes are well-formed UTF-8 (no overlong forms, nothing cut off).
bool validUtf8(std::string_view text);
// Our texts are single bytes in the Windows Latin-1 manner; SDL wants UTF-8. Text that already
// is UTF-8 passes unchanged.
std::string titleText(std::string_view text);
// SDL's modifier bits as ours (MOD_SHIFT, MOD_CONTROL, MOD_ALT).
int modifiersOf(Uint16 mod);
// SDL's key as our key code (letters as capitals, keypad digits as digits), KEY_NONE if we have
// no name for it.
int keyCodeOf(SDL_Keycode key);
// SDL's mouse button as ours: 1 left, 2 right, 3 middle, 0 any other.
int mouseButtonOf(Uint8 button);
