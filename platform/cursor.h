// The mouse pointer, in screen coordinates or a window's client coordinates.
#pragma once

#include "platform/surface.h"
#include "platform/window.h"

Point cursorPos();
void setCursorPos(Point screen);
Point cursorClientPos(WindowId window);
void setCursorClientPos(WindowId window, Point client);
