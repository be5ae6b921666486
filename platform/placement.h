// Where windows and dialogs go on the desktop.
#pragma once

#include "platform/window.h"

// Moves the window, keeping its size, so that its centre is the work area's centre; shows it.
void centreInWorkArea(WindowId window);
// Moves the dialog so that its centre lies over the owner's client point (x, y), in pixels; its
// size becomes (2 * half width - 1) by (2 * half height - 1); shows it.
void centreOverClientPoint(WindowId dialog, WindowId owner, int x, int y);
