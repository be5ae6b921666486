// Writes a surface as an RGB PNG file, for looking at what a window shows.
#pragma once

#include <string>

#include "platform/surface.h"
#include "platform/window.h"

// Only a regular file is written, never through a link; with onlyNew only a file that is not
// there yet.
bool savePng(const Surface& surface, const std::string& path, bool onlyNew = false);
// The window's whole pixel area: menu bar, client, and a dialog's controls.
bool saveWindowPng(WindowId window, const std::string& path);
// Every shown window on the desktop's teal, with a plain frame and title bar, pop-ups on top.
Surface headlessDesktop();
bool saveDesktopPng(const std::string& path);
