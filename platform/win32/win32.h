// The win32 backend's own pieces, shared between its files.
#pragma once

#include <string>
#include <string_view>

// Our texts are single bytes in the Windows Latin-1 manner, or UTF-8 where they came from the
// clipboard or a file; the desktop wants UTF-16.
std::wstring wideText(std::string_view text);
// Nonzero message number the game's windows take as "another copy asked you forward".
unsigned win32ActivateMessage();
// Makes sure the window class is registered with our window procedure.
bool win32RegisterClass(std::string_view className);
// Makes the class ours: a hidden window of it with that title exists from now on, so another copy
// of the same folder can find us by the two.
void win32ClaimClass(std::string_view className, std::string_view title);
// Input the backend has taken from the desktop and not yet handed on.
bool win32InputPending();
// Screen pixels per game pixel, each way (platform/display.h), and the two ways between them:
// to the screen multiplies, to the game divides rounding down.
int win32Scale();
int win32ToGame(int screen);
// The desktop's window (an HWND) behind one of ours, null when there is none; for tests.
void* win32WindowHandle(int window);
// The desktop's window of the oldest of ours that has one (the clipboard's owner), or null.
void* win32FirstWindowHandle();
