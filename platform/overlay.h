// Pictures laid over a window's client area on the screen only: a keyboard cursor's outline, a
// touch's ring. They are composed into the pixels handed to the backend for presentation
// (windowPixels, windowPicture), never into the client Surface, so whatever reads the client's
// pixels (a puzzle sampling the tile under a click) sees the window as if none were there.
#pragma once

#include "platform/surface.h"
#include "platform/window.h"

// A picture's pixels of this value let the client show through.
constexpr Colour OVERLAY_CLEAR = 0xFF000000u;

// One overlay a layer and window; a higher layer lies over a lower one.
enum OverlayLayer : int {
    OVERLAY_KEYBOARD = 1,
    OVERLAY_TOUCH = 2,
};

// Puts the picture with its top-left corner at the client point, replacing what that layer held;
// the screen follows at the next flush.
void setWindowOverlay(WindowId window, int layer, Point at, const Surface& picture);
void clearWindowOverlay(WindowId window, int layer);
bool windowOverlayShown(WindowId window, int layer);
