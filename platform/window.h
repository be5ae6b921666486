// Top-level windows: a class name, a caption, a client surface, timers and a menu's item states.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/surface.h"

using WindowId = int; // 0 = no window

WindowId createWindow(std::string_view className, std::string_view caption, int clientWidth,
                      int clientHeight);
void destroyWindow(WindowId window);
bool windowExists(WindowId window);

// The client area. Drawing into it shows at once, as drawing straight onto the screen does.
Surface& windowSurface(WindowId window);

void setWindowText(WindowId window, std::string_view text);
std::string windowText(WindowId window);

// The window's client origin, in screen coordinates.
Point clientOrigin(WindowId window);
void moveWindow(WindowId window, int screenX, int screenY);
Point clientToScreen(WindowId window, Point client);
Point screenToClient(WindowId window, Point screen);

// Marks the whole client area for repainting, with its background erased or not.
void invalidateWindow(WindowId window, bool erase);
bool paintPending(WindowId window);
bool erasePending(WindowId window);
void validateWindow(WindowId window);

// Window timers by id: setting an id again replaces its interval and restarts its count.
void setTimer(WindowId window, int id, std::uint32_t intervalMs);
void killTimer(WindowId window, int id);
bool timerActive(WindowId window, int id);
std::uint32_t timerInterval(WindowId window, int id); // 0 when not set
std::uint32_t timerStart(WindowId window, int id);    // tick count when last (re)started

// Menu items by command id, as the window's menu holds them.
struct MenuItemState {
    bool exists = false;
    std::string text;
    bool enabled = true;
    bool checked = false;
};
void setMenuItemText(WindowId window, int command, std::string_view text);
void enableMenuItem(WindowId window, int command, bool enabled);
void checkMenuItem(WindowId window, int command, bool checked);
MenuItemState menuItemState(WindowId window, int command);
