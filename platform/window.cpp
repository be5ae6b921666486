#include "platform/window.h"

#include <map>

#include "platform/backend.h"
#include "platform/clock.h"

namespace {
struct Timer {
    std::uint32_t interval = 0;
    std::uint32_t start = 0;
};

struct Window {
    std::string className;
    std::string caption;
    Surface client;
    Point origin{0, 0};
    bool paintPending = false;
    bool erasePending = false;
    std::map<int, Timer> timers;
    std::map<int, MenuItemState> menu;
};

std::map<WindowId, Window> windows;
WindowId nextWindowId = 1;

Window* find(WindowId id) {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : &it->second;
}

Surface& emptySurface() {
    static Surface empty;
    empty = Surface{};
    return empty;
}
} // namespace

WindowId createWindow(std::string_view className, std::string_view caption, int clientWidth,
                      int clientHeight) {
    WindowId id = nextWindowId++;
    Window& w = windows[id];
    w.className = className;
    w.caption = caption;
    w.client = makeSurface(clientWidth, clientHeight, rgb(255, 255, 255));
    w.paintPending = true;
    w.erasePending = true;
    return id;
}

void destroyWindow(WindowId window) { windows.erase(window); }

bool windowExists(WindowId window) { return find(window) != nullptr; }

Surface& windowSurface(WindowId window) {
    Window* w = find(window);
    if (!w) return emptySurface();
    backendWindowChanged(window);
    return w->client;
}

void setWindowText(WindowId window, std::string_view text) {
    if (Window* w = find(window)) w->caption = text;
}

std::string windowText(WindowId window) {
    Window* w = find(window);
    return w ? w->caption : std::string();
}

Point clientOrigin(WindowId window) {
    Window* w = find(window);
    return w ? w->origin : Point{};
}

void moveWindow(WindowId window, int screenX, int screenY) {
    if (Window* w = find(window)) w->origin = {screenX, screenY};
}

Point clientToScreen(WindowId window, Point client) {
    Point o = clientOrigin(window);
    return {client.x + o.x, client.y + o.y};
}

Point screenToClient(WindowId window, Point screen) {
    Point o = clientOrigin(window);
    return {screen.x - o.x, screen.y - o.y};
}

void invalidateWindow(WindowId window, bool erase) {
    if (Window* w = find(window)) {
        w->paintPending = true;
        w->erasePending = w->erasePending || erase;
    }
}

bool paintPending(WindowId window) {
    Window* w = find(window);
    return w && w->paintPending;
}

bool erasePending(WindowId window) {
    Window* w = find(window);
    return w && w->erasePending;
}

void validateWindow(WindowId window) {
    if (Window* w = find(window)) w->paintPending = w->erasePending = false;
}

void setTimer(WindowId window, int id, std::uint32_t intervalMs) {
    if (Window* w = find(window)) w->timers[id] = {intervalMs, tickCount()};
}

void killTimer(WindowId window, int id) {
    if (Window* w = find(window)) w->timers.erase(id);
}

bool timerActive(WindowId window, int id) {
    Window* w = find(window);
    return w && w->timers.count(id) != 0;
}

std::uint32_t timerInterval(WindowId window, int id) {
    Window* w = find(window);
    if (!w) return 0;
    auto it = w->timers.find(id);
    return it == w->timers.end() ? 0 : it->second.interval;
}

std::uint32_t timerStart(WindowId window, int id) {
    Window* w = find(window);
    if (!w) return 0;
    auto it = w->timers.find(id);
    return it == w->timers.end() ? 0 : it->second.start;
}

void setMenuItemText(WindowId window, int command, std::string_view text) {
    if (Window* w = find(window)) {
        MenuItemState& item = w->menu[command];
        item.exists = true;
        item.text = text;
    }
}

void enableMenuItem(WindowId window, int command, bool enabled) {
    if (Window* w = find(window)) {
        MenuItemState& item = w->menu[command];
        item.exists = true;
        item.enabled = enabled;
    }
}

void checkMenuItem(WindowId window, int command, bool checked) {
    if (Window* w = find(window)) {
        MenuItemState& item = w->menu[command];
        item.exists = true;
        item.checked = checked;
    }
}

MenuItemState menuItemState(WindowId window, int command) {
    Window* w = find(window);
    if (!w) return {};
    auto it = w->menu.find(command);
    return it == w->menu.end() ? MenuItemState{} : it->second;
}

const Surface* windowPixels(WindowId window) {
    Window* w = find(window);
    return w ? &w->client : nullptr;
}
