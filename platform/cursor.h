// The mouse pointer, in screen coordinates.
#pragma once

#include "platform/surface.h"

Point cursorPos();
void setCursorPos(Point screen);
