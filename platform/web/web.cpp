// The browser backend: one page canvas is the desktop. Every window is composed onto it, in its
// place in the stacking order, inside the frame the toolkit draws (platform/frame.h), since a
// page has no window manager. The canvas holds the page's view in device pixels and shows each
// game pixel as a square of `scale` x `scale` of them: the largest whole number at which the
// game's windows fit the view, chosen again whenever the view changes size, with the windows
// then moved back inside it. The page's mouse and keyboard events (web_input.cpp) arrive while
// the game sleeps (ASYNCIFY), wait in a queue, and are handed to the window under the pointer or
// to the top window. Pixels, sound, storage and the single-tab check go through our own small
// JavaScript library (library_quorb.js).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/frame.h"
#include "platform/resources.h"
#include "platform/web/web.h"
#include "platform/web/web_input.h"
#include "platform/web_address.h"

// The two waits are asynchronous JavaScript that the game's code awaits through ASYNCIFY: the
// pause until input, and the claim of the game for one tab. They stand here, not in the
// library, so that the linker keeps them with the code that calls them.
EM_ASYNC_JS(void, quorbWebWait, (int ms), {
    await new Promise(function(resolve) {
        var timer = setTimeout(
            function() {
                Module.quorbWakeUp = null;
                resolve();
            },
            ms);
        Module.quorbWakeUp = function() {
            clearTimeout(timer);
            Module.quorbWakeUp = null;
            resolve();
        };
    });
});

// A Web Lock held for the page's life marks the tab that plays; a page without locks plays.
EM_ASYNC_JS(int, quorbWebClaimTab, (const char* name), {
    var lockName = UTF8ToString(name);
    if (!navigator.locks) return 0;
    var taken = await new Promise(function(resolve) {
        navigator.locks.request(
            lockName, {ifAvailable : true}, function(lock) {
                resolve(lock ? 0 : 1);
                if (lock)
                    return new Promise(function(release) { Module.quorbReleaseTab = release; });
                return null;
            });
    });
    if (typeof BroadcastChannel != 'undefined') {
        var channel = new BroadcastChannel(lockName);
        if (taken) {
            channel.postMessage('activate');
            Module.quorbOtherTab = true;
        } else {
            channel.onmessage = function() {
                Module._quorbWebActivate();
            };
            Module.quorbChannel = channel;
        }
    } else if (taken) {
        Module.quorbOtherTab = true;
    }
    return taken;
});

namespace {
constexpr Colour DESKTOP_COLOUR = rgb(0, 128, 128);

struct WebWindow {
    Rect bounds; // the pixel area, in desktop pixels
    bool visible = false;
    bool popup = false;
    std::string caption;
    WindowKind kind = WindowKind::Main;
    WindowId owner = 0;
    bool changed = true; // the whole pixel area is to be shown again
};

struct Drag {
    WindowId window = 0;
    Point grab; // the pointer's offset from the frame's top-left corner
};

struct WebState {
    std::map<WindowId, WebWindow> windows;
    std::vector<WindowId> order; // bottom first
    std::deque<PageEvent> page;
    std::deque<InputEvent> pending;
    Surface desktop;                 // in game pixels
    std::vector<unsigned char> rgba; // the canvas, scale x scale device pixels a game pixel
    int deviceWidth = 0, deviceHeight = 0;
    int scale = 1;
    bool resized = false; // the view changed size; the desktop follows on the game's turn
    Point need;           // the largest window seen, frame included
    Rect damage{};        // what changed on the desktop since the last upload
    bool flushing = false;
    Point pointer;
    WindowId capture = 0; // the window a held button belongs to
    WindowId closing = 0; // the window whose close box is held down
    Drag drag;
    std::string instanceClass;
    std::string clipboard;
    bool settled = false; // waiting for input with every event handled and every window painted
};

WebState web;

WebWindow* webWindow(WindowId window) {
    auto it = web.windows.find(window);
    return it == web.windows.end() ? nullptr : &it->second;
}

bool contains(Rect r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

Rect unite(Rect a, Rect b) {
    if (a.right <= a.left || a.bottom <= a.top) return b;
    if (b.right <= b.left || b.bottom <= b.top) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The rectangle a window covers on the desktop, its frame included.
Rect coverOf(const WebWindow& w) {
    return w.popup ? w.bounds : frameAround(w.bounds);
}

void damage(Rect r) {
    web.damage = unite(web.damage, r);
}

void damageWindow(const WebWindow& w) {
    damage(coverOf(w));
}

// The window with the keyboard: the top shown window that is not a pop-up.
WindowId activeWindow() {
    for (auto it = web.order.rbegin(); it != web.order.rend(); ++it) {
        const WebWindow& w = web.windows[*it];
        if (w.visible && !w.popup) return *it;
    }
    return 0;
}

void moveToTop(WindowId window) {
    auto it = std::find(web.order.begin(), web.order.end(), window);
    if (it != web.order.end()) web.order.erase(it);
    web.order.push_back(window);
}

// A window comes up with the dialogs it owns above it, and theirs above them.
void raiseWithDialogs(WindowId window) {
    moveToTop(window);
    for (auto& [id, w] : web.windows)
        if (w.owner == window && w.visible && !w.popup) raiseWithDialogs(id);
}

// Raising a window changes which caption is the active one; both frames are drawn again.
void raise(WindowId window) {
    WindowId before = activeWindow();
    raiseWithDialogs(window);
    WindowId after = activeWindow();
    if (WebWindow* w = webWindow(before)) damageWindow(*w);
    if (WebWindow* w = webWindow(after)) damageWindow(*w);
    if (WebWindow* w = webWindow(window)) damageWindow(*w);
}

// The top shown window whose frame or pop-up area holds the desktop point.
WindowId windowAt(Point p) {
    for (int pass = 0; pass < 2; ++pass) { // pop-ups stand above every other window
        for (auto it = web.order.rbegin(); it != web.order.rend(); ++it) {
            const WebWindow& w = web.windows[*it];
            if (w.visible && w.popup == (pass == 0) && contains(coverOf(w), p)) return *it;
        }
    }
    return 0;
}

void queueFor(WindowId window, const PageEvent& e, InputKind kind) {
    const WebWindow* w = webWindow(window);
    if (!w) return;
    InputEvent out;
    out.kind = kind;
    out.window = window;
    out.point = {e.at.x - w->bounds.left, e.at.y - w->bounds.top};
    out.button = e.button;
    out.key = e.key;
    out.modifiers = e.modifiers;
    out.wheel = e.wheel;
    out.character = e.character;
    web.pending.push_back(out);
}

void pressOnDesktop(const PageEvent& e) {
    WindowId id = windowAt(e.at);
    WebWindow* w = webWindow(id);
    if (!w) return;
    if (w->popup) {
        web.capture = id;
        queueFor(id, e, InputKind::MouseDown);
        return;
    }
    raise(id);
    FramePart part = frameHitTest(frameAround(w->bounds), e.at);
    // A window under a modal dialog comes forward with its dialog but takes nothing itself.
    bool enabled = windowEnabled(id);
    if (part == FramePart::Client) {
        web.capture = id;
        queueFor(id, e, InputKind::MouseDown);
    } else if (part == FramePart::Caption && enabled && e.button == 1) {
        Rect outer = frameAround(w->bounds);
        web.drag = {id, {e.at.x - outer.left, e.at.y - outer.top}};
    } else if (part == FramePart::CloseBox && enabled && e.button == 1) {
        web.closing = id;
    }
}

void releaseOnDesktop(const PageEvent& e) {
    if (web.drag.window) {
        web.drag = {};
        return;
    }
    if (web.closing) {
        WindowId id = web.closing;
        web.closing = 0;
        WebWindow* w = webWindow(id);
        if (w && frameHitTest(frameAround(w->bounds), e.at) == FramePart::CloseBox) {
            InputEvent close;
            close.kind = InputKind::Close;
            close.window = id;
            web.pending.push_back(close);
        }
        return;
    }
    WindowId id = web.capture ? web.capture : windowAt(e.at);
    web.capture = 0;
    if (id) queueFor(id, e, InputKind::MouseUp);
}

void moveOnDesktop(const PageEvent& e) {
    if (web.drag.window) {
        // The toolkit moves the window, so its records and the pixels agree on where it is.
        moveWindow(web.drag.window, e.at.x - web.drag.grab.x, e.at.y - web.drag.grab.y);
        return;
    }
    WindowId id = web.capture ? web.capture : windowAt(e.at);
    if (web.capture == 0) {
        const WebWindow* w = webWindow(id);
        if (!w || (!w->popup && !contains(w->bounds, e.at))) return;
    }
    queueFor(id, e, InputKind::MouseMove);
}

// Page events become window events here, on the game's own turn, so hit tests and drags see
// the windows as the game has left them.
void matchPageEvent(const PageEvent& e) {
    switch (e.kind) {
    case InputKind::MouseDown:
        pressOnDesktop(e);
        break;
    case InputKind::MouseUp:
        releaseOnDesktop(e);
        break;
    case InputKind::MouseMove:
        moveOnDesktop(e);
        break;
    case InputKind::Wheel:
        if (WindowId id = windowAt(e.at)) queueFor(id, e, InputKind::Wheel);
        break;
    case InputKind::KeyDown:
    case InputKind::KeyUp:
    case InputKind::Text:
        if (WindowId id = activeWindow()) queueFor(id, e, e.kind);
        break;
    case InputKind::Activate: {
        WindowId main = web.instanceClass.empty() ? 0 : findWindow(web.instanceClass);
        if (!main) break;
        InputEvent out;
        out.kind = InputKind::Activate;
        out.window = main;
        web.pending.push_back(out);
        break;
    }
    default:
        break;
    }
}

Rect desktopRect() {
    return {0, 0, web.desktop.width, web.desktop.height};
}

Rect clip(Rect r, Rect to) {
    return {std::max(r.left, to.left), std::max(r.top, to.top), std::min(r.right, to.right),
            std::min(r.bottom, to.bottom)};
}

// Draws every shown window, bottom first, pop-ups last.
void compose() {
    fillRect(web.desktop, desktopRect(), DESKTOP_COLOUR);
    WindowId active = activeWindow();
    for (int pass = 0; pass < 2; ++pass) {
        for (WindowId id : web.order) {
            const WebWindow& w = web.windows[id];
            if (!w.visible || w.popup != (pass == 1)) continue;
            if (!w.popup)
                drawWindowFrame(web.desktop, frameAround(w.bounds), w.caption, id == active);
            if (const Surface* pixels = windowPixels(id))
                blit(web.desktop, w.bounds.left, w.bounds.top, pixels->width, pixels->height,
                     *pixels, 0, 0, RasterOp::Copy);
        }
    }
}

// What each shown window drew since the last flush: the whole pixel area of a window marked
// changed, else the rectangle the toolkit tracked.
void takeDamage() {
    for (auto& [id, w] : web.windows) {
        Rect drawn = takeWindowDamage(id);
        if (!w.visible) continue;
        if (w.changed)
            damage(w.bounds);
        else if (drawn.right > drawn.left && drawn.bottom > drawn.top)
            damage({w.bounds.left + drawn.left, w.bounds.top + drawn.top,
                    w.bounds.left + drawn.right, w.bounds.top + drawn.bottom});
        w.changed = false;
    }
}

// Our 0x00BBGGRR words are red, green, blue and a zero byte in memory; the canvas wants the
// last byte opaque.
// Each game pixel of the damaged rectangle becomes its square of device pixels; the device
// pixels past the last whole game pixel keep the desktop's colour.
void uploadDamage() {
    Rect r = clip(web.damage, desktopRect());
    web.damage = {};
    if (r.right <= r.left || r.bottom <= r.top) return;
    int width = web.desktop.width, s = web.scale, stride = web.deviceWidth;
    auto* canvas = reinterpret_cast<Colour*>(web.rgba.data());
    for (int y = r.top; y < r.bottom; ++y) {
        const Colour* src = web.desktop.pixels.data() + static_cast<std::size_t>(y) * width;
        Colour* row = canvas + static_cast<std::size_t>(y) * s * stride;
        for (int x = r.left; x < r.right; ++x)
            std::fill_n(row + static_cast<std::size_t>(x) * s, s, src[x] | 0xFF000000u);
        for (int k = 1; k < s; ++k)
            std::copy_n(row + r.left * s, (r.right - r.left) * s,
                        row + static_cast<std::size_t>(k) * stride + r.left * s);
    }
    quorbWebShow(web.rgba.data(), web.deviceWidth, web.deviceHeight, r.left * s, r.top * s,
                 (r.right - r.left) * s, (r.bottom - r.top) * s);
}

// The game's windows must fit: the board window (its client, menu bar and frame) before any is
// shown, then the largest window the game has made.
constexpr Point BOARD_WINDOW{402, 445};

int scaleFor(int deviceWidth, int deviceHeight) {
    int needW = std::max(BOARD_WINDOW.x, web.need.x), needH = std::max(BOARD_WINDOW.y, web.need.y);
    int s = std::max(1, std::min(deviceWidth / needW, deviceHeight / needH));
    return std::min(s, 8);
}

// The desktop for the page's view as it is now, at the scale that fits it; every window's pixels
// are shown again. False when nothing changed.
bool fitDesktop() {
    int width = 0, height = 0;
    quorbWebDesktopSize(&width, &height);
    width = std::max(width, 1);
    height = std::max(height, 1);
    int s = scaleFor(width, height);
    if (width == web.deviceWidth && height == web.deviceHeight && s == web.scale &&
        web.desktop.width > 0)
        return false;
    web.deviceWidth = width;
    web.deviceHeight = height;
    web.scale = s;
    web.desktop = makeSurface(std::max(width / s, 1), std::max(height / s, 1), DESKTOP_COLOUR);
    web.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    quorbWebClear();
    damage(desktopRect());
    return true;
}

void ensureDesktop() {
    if (web.desktop.width > 0) return;
    fitDesktop();
    if (presentScale() != web.scale) web.resized = true; // told on the game's next turn
    listenToPage();
}

// Every window back inside the desktop, its caption first where it is larger: the toolkit moves
// it, so its records and the pixels agree on where it is.
void keepWindowsInside() {
    Rect desk = desktopRect();
    std::vector<std::pair<WindowId, Point>> moves;
    for (auto& [id, w] : web.windows) {
        if (w.popup) continue; // an open menu or list closes with its next click
        Rect cover = coverOf(w);
        int dx = 0, dy = 0;
        if (cover.right > desk.right) dx = desk.right - cover.right;
        if (cover.left + dx < desk.left) dx = desk.left - cover.left;
        if (cover.bottom > desk.bottom) dy = desk.bottom - cover.bottom;
        if (cover.top + dy < desk.top) dy = desk.top - cover.top;
        if (dx || dy) moves.push_back({id, {cover.left + dx, cover.top + dy}});
    }
    for (auto& [id, at] : moves)
        moveWindow(id, at.x, at.y); // by the frame's corner
}

// A window larger than any before may call for a smaller scale.
void noteWindowSize(const WebWindow& w) {
    if (w.popup) return;
    Rect cover = coverOf(w);
    web.need.x = std::max(web.need.x, cover.right - cover.left);
    web.need.y = std::max(web.need.y, cover.bottom - cover.top);
    if (web.desktop.width > 0 && scaleFor(web.deviceWidth, web.deviceHeight) != web.scale)
        web.resized = true;
}

// On the game's turn after the view changed: the new desktop, and the windows inside it.
void followView() {
    if (!web.resized) return;
    web.resized = false;
    bool changed = fitDesktop();
    if (presentScale() != web.scale) setPresentScale(web.scale);
    if (!changed) return;
    web.drag = {};
    keepWindowsInside();
}
// Our Latin-1 text as a JSON string, in quotes.
std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') out += '\\';
        if (u < 0x20) continue;
        if (u >= 0x80) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += c;
        }
    }
    return out + "\"";
}
} // namespace

void queuePageEvent(const PageEvent& e) {
    web.page.push_back(e);
    quorbWebWake();
}

void notePointer(Point at) {
    web.pointer = at;
}

void notePastedText(std::string text) {
    web.clipboard = std::move(text);
}

int deviceScale() {
    return web.scale;
}

// --- what the page calls ---

extern "C" {
// The view changed size (a resize, a rotation): the game follows on its next turn.
EMSCRIPTEN_KEEPALIVE void quorbWebViewChanged() {
    web.resized = true;
    quorbWebWake();
}

// For the page's own tests, read-only: device pixels a game pixel.
EMSCRIPTEN_KEEPALIVE int quorbWebScale() {
    return web.scale;
}

// The page is going away (a reload, a closed tab): the main window closes as its close box
// would close it, which saves the player's progress, before the page's storage is written.
EMSCRIPTEN_KEEPALIVE void quorbWebEndSession() {
    if (web.instanceClass.empty()) return;
    if (WindowId main = findWindow(web.instanceClass)) destroyWindow(main);
}

// The page is hidden or frozen, and may be discarded unseen: the player's progress is saved as
// at the session's end, and the game plays on.
EMSCRIPTEN_KEEPALIVE void quorbWebSaveNow() {
    sessionEndsNow();
}

// For the page's own tests, read-only: the shown windows, bottom first, as JSON, each dialog
// with the name of its template.
EMSCRIPTEN_KEEPALIVE const char* quorbWebWindows() {
    static std::string json;
    json = "[";
    for (WindowId id : web.order) {
        const WebWindow& w = web.windows[id];
        if (!w.visible) continue;
        if (json.size() > 1) json += ",";
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "{\"id\":%d,\"popup\":%s,\"left\":%d,\"top\":%d,\"right\":%d,"
                      "\"bottom\":%d,\"caption\":",
                      id, w.popup ? "true" : "false", w.bounds.left, w.bounds.top, w.bounds.right,
                      w.bounds.bottom);
        json += buf;
        json += jsonText(w.caption);
        json += ",\"dialog\":" + jsonText(isDialog(id) ? dialogTemplateName(id) : "") + "}";
    }
    json += "]";
    return json.c_str();
}

// For the page's own tests, read-only: 1 while the game waits for input with every event
// handled and every window painted, so a test knows the game has done with its click or key.
EMSCRIPTEN_KEEPALIVE int quorbWebSettled() {
    return web.settled && web.page.empty() && web.pending.empty() ? 1 : 0;
}

// For the page's own tests, read-only: the lines of every list in the innermost dialog, as one
// JSON array (empty when no dialog runs).
EMSCRIPTEN_KEEPALIVE const char* quorbWebDialogLines() {
    static std::string json;
    json = "[";
    WindowId d = activeDialog();
    DialogTemplate t;
    if (d != 0 && findDialogTemplate(dialogTemplateName(d), t)) {
        for (const ControlTemplate& c : t.controls) {
            if (!controlExists(d, c.id) || controlKind(d, c.id) != ControlKind::ListBox) continue;
            for (const std::string& line : listLines(d, c.id))
                json += (json.size() > 1 ? "," : "") + jsonText(line);
        }
    }
    json += "]";
    return json.c_str();
}
}

// --- time ---

std::uint32_t backendTickCount() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now()));
}

// A sleep hands the turn back to the browser, which shows the frame drawn before it.
void backendSleep(std::uint32_t ms) {
    emscripten_sleep(ms);
}

void backendSleepUntilInput(std::uint32_t ms) {
    if (!web.pending.empty() || !web.page.empty()) return;
    quorbWebWait(static_cast<int>(std::min<std::uint32_t>(ms, 0x7FFFFFFF)));
}

SystemTime backendSystemTime() {
    double now = emscripten_date_now();
    std::time_t seconds = static_cast<std::time_t>(now / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    SystemTime t;
    t.year = utc.tm_year + 1900;
    t.month = utc.tm_mon + 1;
    t.dayOfWeek = utc.tm_wday;
    t.day = utc.tm_mday;
    t.hour = utc.tm_hour;
    t.minute = utc.tm_min;
    t.second = utc.tm_sec > 59 ? 59 : utc.tm_sec;
    t.milliseconds = static_cast<int>(std::fmod(now, 1000.0));
    return t;
}

void backendPlaySound(std::string_view name, const unsigned char* wav, std::size_t size) {
    std::string key(name);
    quorbWebPlaySound(key.c_str(), wav, static_cast<int>(size));
}

// A page cannot move the pointer; the game's idea of where it is follows what it asked.
Point backendCursorPos() {
    return web.pointer;
}

void backendSetCursorPos(Point screen) {
    web.pointer = screen;
}

// --- windows ---

void backendCreateWindow(WindowId window, WindowKind kind, WindowId owner, std::string_view caption,
                         Rect bounds) {
    ensureDesktop();
    backendDestroyWindow(window);
    WebWindow& w = web.windows[window];
    w.kind = kind;
    w.owner = owner;
    w.caption = std::string(caption);
    w.bounds = bounds;
    web.order.push_back(window);
    noteWindowSize(w);
}

void backendCreatePopup(WindowId window, Rect bounds) {
    ensureDesktop();
    backendDestroyWindow(window);
    WebWindow& w = web.windows[window];
    w.bounds = bounds;
    w.popup = true;
    web.order.push_back(window);
}

void backendDestroyWindow(WindowId window) {
    WebWindow* w = webWindow(window);
    if (!w) return;
    bool wasActive = activeWindow() == window;
    if (w->visible) damageWindow(*w);
    web.windows.erase(window);
    web.order.erase(std::remove(web.order.begin(), web.order.end(), window), web.order.end());
    if (web.capture == window) web.capture = 0;
    if (web.closing == window) web.closing = 0;
    if (web.drag.window == window) web.drag = {};
    if (wasActive)
        if (WebWindow* next = webWindow(activeWindow())) damageWindow(*next);
}

void backendShowWindow(WindowId window, bool visible) {
    WebWindow* w = webWindow(window);
    if (!w || w->visible == visible) return;
    w->visible = visible;
    damageWindow(*w);
    if (visible && !w->popup) raise(window);
    if (!visible)
        if (WebWindow* next = webWindow(activeWindow())) damageWindow(*next);
}

void backendMoveWindow(WindowId window, Rect bounds) {
    WebWindow* w = webWindow(window);
    if (!w) return;
    if (w->visible) damageWindow(*w);
    w->bounds = bounds;
    if (w->visible) damageWindow(*w);
    noteWindowSize(*w);
}

void backendSetCaption(WindowId window, std::string_view caption) {
    WebWindow* w = webWindow(window);
    if (!w || w->caption == caption) return;
    w->caption = std::string(caption);
    if (w->visible) damageWindow(*w);
    if (window == activeWindow()) quorbWebSetTitle(w->caption.c_str());
}

void backendRaiseWindow(WindowId window) {
    if (webWindow(window)) raise(window);
}

void backendWindowChanged(WindowId window) {
    if (web.flushing) return;
    if (WebWindow* w = webWindow(window)) w->changed = true;
}

void backendFlush() {
    if (web.flushing) return;
    web.flushing = true;
    takeDamage();
    if (web.damage.right > web.damage.left && web.damage.bottom > web.damage.top) {
        compose();
        uploadDamage();
    }
    web.flushing = false;
}

// --- input ---

bool backendPollInput(InputEvent& event) {
    followView();
    while (web.pending.empty() && !web.page.empty()) {
        PageEvent e = web.page.front();
        web.page.pop_front();
        matchPageEvent(e);
    }
    if (web.pending.empty()) return false;
    event = web.pending.front();
    web.pending.pop_front();
    return true;
}

// Waits in the browser's event loop: a page event ends the wait at once, so the game answers
// a click in the frame after it and spends nothing while nobody plays.
void backendWaitInput(std::uint32_t timeoutMs) {
    followView();
    if (timeoutMs == 0 || !web.pending.empty() || !web.page.empty() || web.resized) return;
    web.settled = true;
    quorbWebWait(static_cast<int>(std::min<std::uint32_t>(timeoutMs, 0x7FFFFFFF)));
    web.settled = false;
}

// --- desktop ---

// The page's canvas is always there to show the game on.
bool backendDisplayUsable(std::string&) {
    return true;
}

Rect backendWorkArea() {
    ensureDesktop();
    return desktopRect();
}

int backendColourDepth() {
    return 32;
}

// The page's view chooses the scale (fitDesktop), not the game: a scale asked for that is not
// the one that fits is put back on the game's next turn.
void backendSetPresentScale(int scale) {
    if (scale != web.scale) {
        web.resized = true;
        quorbWebWake();
    }
}

int backendDotsPerInch() {
    return 96;
}
int backendDoublingDotsPerInch() {
    return 144;
}
// The page fits its scale to the browser's window (device pixels per game pixel).
bool backendChoosesPresentScale() {
    return true;
}

// The page always starts; nothing to tell beyond the console.
void backendTellStartProblem(std::string_view) {}

bool backendActivateOtherInstance(std::string_view className) {
    web.instanceClass = std::string(className);
    return quorbWebClaimTab(web.instanceClass.c_str()) != 0;
}

// The page opens in a new tab; whether the browser let it is not ours to know.
bool backendOpenUrl(std::string_view url) {
    std::string address = webAddressToOpen(url);
    if (address.empty()) return false;
    quorbWebOpenPage(address.c_str());
    return true;
}

std::string backendClipboardText() {
    return web.clipboard;
}

// The page's clipboard too, so the text can be pasted outside the game; a Ctrl+V in the game
// reads it back from here.
void backendSetClipboardText(std::string_view utf8) {
    web.clipboard = std::string(utf8);
    quorbWebCopy(web.clipboard.c_str());
}

// The page's memory only grows, and its resources are not pages of a file: nothing to hand back.
void releaseResourcePages(const ResourceData&) {}

// The page's hidden text field takes the browser's focus at the next touch while this holds,
// so that a phone opens its keyboard.
void backendTextFocus(bool focused) {
    quorbWebTextFocus(focused ? 1 : 0);
}
