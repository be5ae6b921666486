// The frame a window wears where no window manager draws one (the browser page): a raised
// border, a caption bar with the window's title and a close box, in the classic desktop look.
// The frame stands FRAME_BORDER pixels around the window's pixel area and FRAME_CAPTION more
// above it, as placement counts.
#pragma once

#include <string_view>

#include "platform/surface.h"

// The outer rectangle of the frame around a window's pixel area (both in desktop pixels).
Rect frameAround(Rect pixelArea);

// Draws the frame into the desktop surface; the pixel area inside it is left alone. An active
// frame (the window with the keyboard) has the dark blue caption, an inactive one the grey.
void drawWindowFrame(Surface& desktop, Rect outer, std::string_view caption, bool active);

enum class FramePart { Outside, Client, Border, Caption, CloseBox };
// Which part of the frame, or the pixel area, the desktop point falls on.
FramePart frameHitTest(Rect outer, Point point);
// The close box's rectangle inside an outer frame.
Rect frameCloseBox(Rect outer);
