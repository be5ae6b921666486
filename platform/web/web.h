// The page's side of the browser backend: the functions of library_quorb.js, and the two
// asynchronous waits written in web.cpp, that the backend calls. Nothing outside platform/web/
// includes this.
#pragma once

#include <cstddef>

extern "C" {
// The page's view in device pixels; the canvas is made that size (and is cleared when it changes).
void quorbWebDesktopSize(int* width, int* height);
// Fills the whole canvas with the desktop's colour.
void quorbWebClear();
// A page position (CSS pixels from the viewport's corner) in canvas (device) pixels.
void quorbWebDesktopPoint(double clientX, double clientY, int* x, int* y);
// Puts the changed rectangle of the canvas's pixels (RGBA, width x height) on the canvas.
void quorbWebShow(const unsigned char* rgba, int width, int height, int x, int y, int w, int h);
void quorbWebSetTitle(const char* text);
// Plays a whole WAVE file, cutting off the sound that plays; silent where audio is refused.
void quorbWebPlaySound(const char* name, const unsigned char* wav, int size);
// A user gesture: audio may start from here on.
void quorbWebGesture();
// Ends a pending quorbWebWait early.
void quorbWebWake();
void quorbWebOpenPage(const char* address);
// Writes the text to the page's clipboard (the browser may refuse; nothing is said then).
void quorbWebCopy(const char* utf8);
// 1 while one of the game's text boxes has the focus, 0 once it has left it.
void quorbWebTextFocus(int focused);

// Waits up to ms for a page event (ASYNCIFY).
void quorbWebWait(int ms);
// Claims the game for this tab: 0 when it is ours, 1 when another tab of the game holds it
// (that tab is then asked forward).
int quorbWebClaimTab(const char* name);
}
