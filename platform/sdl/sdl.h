// What the pieces of the SDL backend share among themselves. Nothing outside platform/sdl/
// includes this, except the backend's own tests.
#pragma once

#include <string>
#include <vector>
#include <string_view>

#include "platform/backend.h"

// Brings up SDL's video and event handling once; a program that cannot reach the display says
// so and ends, since there is nothing it could show.
void sdlEnsureVideo();

struct SDL_Window;
// A request about a window the desktop has already let go of is not worth ending the game for:
// X errors are let pass quietly (noted on stderr with QUORB_DEBUG=1) and play goes on.
void sdlTolerateDisplayErrors();
// Asks the window manager to leave the window's pixels where we put them and draw its frame
// around them, before the window is first shown.
void sdlKeepPixelsInPlace(SDL_Window* window);
// Tells the window manager what the window is, before it is first shown: a dialog or a main
// window, with a minimise button or not; neither is resizable and neither has a maximise button.
void sdlSetWindowKind(SDL_Window* window, bool dialog, bool minimisable);
// The game's icon on the window's frame and in the task bar.
void sdlSetWindowIcon(SDL_Window* window);
// On a display of 256 colours or fewer, where SDL has no window surface: puts the area of the
// picture (game pixels, each shown scale x scale) on the window. False when the window is not
// on such a display.
bool sdlPutIndexedArea(SDL_Window* window, const WindowPicture& picture, Rect area, int scale);

// While a sound plays: about how long until it has played, in ms, when the device may be paused.
// Pauses it once the sound is out; 0 when nothing plays.
std::uint32_t sdlAudioTimeLeft();
// The longest a new sound can wait in our output before it is heard, in ms: a new sound drops
// what was queued, so it goes out with the device's next buffer. 0 while no device is open.
std::uint32_t sdlAudioDelayMs();

// The single-instance listener sets this when another copy asked us to come forward.
bool sdlTakeActivation();

// The name (of a lock file and a socket in the user's runtime folders) that marks a running copy
// of a window class in the working folder: the class and the folder's device and inode, so the
// display, the path and the environment play no part.
std::string instanceSocketName(std::string_view className);
// For the tests: the runtime folders to look at instead of the user's own; only those that are
// private to the user are used, as with the user's own.
void sdlUseRuntimeFoldersForTests(const std::vector<std::string>& folders);
