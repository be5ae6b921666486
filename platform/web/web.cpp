// The browser backend: one page canvas is the desktop. Every window is composed onto it, in its
// place in the stacking order, inside the frame the toolkit draws (platform/frame.h), since a
// page has no window manager. The page's mouse and keyboard events arrive through html5.h while
// the game sleeps (ASYNCIFY), wait in a queue, and are handed to the window under the pointer
// or to the top window. Pixels, sound, storage and the single-tab check go through our own small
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
#include <vector>

#include "platform/backend.h"
#include "platform/frame.h"
#include "platform/keys.h"
#include "platform/web/web.h"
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

// A page event as it came, in desktop pixels, before it is matched to a window.
struct PageEvent {
    InputKind kind = InputKind::MouseMove;
    Point at;
    int button = 0;
    int key = 0;
    int modifiers = 0;
    int wheel = 0;
    char32_t character = 0;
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
    Surface desktop;
    std::vector<unsigned char> rgba; // the desktop as the canvas takes it
    Rect damage{};                   // what changed on the desktop since the last upload
    bool flushing = false;
    Point pointer;
    WindowId capture = 0; // the window a held button belongs to
    WindowId closing = 0; // the window whose close box is held down
    Drag drag;
    std::string instanceClass;
    std::string clipboard;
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

// --- the page's events, while the game sleeps ---

int modifiersOf(bool shift, bool ctrl, bool alt) {
    return (shift ? MOD_SHIFT : 0) | (ctrl ? MOD_CONTROL : 0) | (alt ? MOD_ALT : 0);
}

void queuePage(const PageEvent& e) {
    web.page.push_back(e);
    quorbWebWake();
}

Point desktopPoint(long clientX, long clientY) {
    int x = 0, y = 0;
    quorbWebDesktopPoint(static_cast<int>(clientX), static_cast<int>(clientY), &x, &y);
    return {x, y};
}

int buttonOf(unsigned short button) {
    return button == 0 ? 1 : button == 2 ? 2 : button == 1 ? 3 : 0;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* m, void*) {
    PageEvent e;
    e.at = desktopPoint(m->clientX, m->clientY);
    e.modifiers = modifiersOf(m->shiftKey, m->ctrlKey, m->altKey);
    web.pointer = e.at;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        e.kind = InputKind::MouseMove;
    } else {
        e.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? InputKind::MouseDown : InputKind::MouseUp;
        e.button = buttonOf(m->button);
        if (e.button == 0) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) quorbWebGesture();
    }
    queuePage(e);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* w, void*) {
    PageEvent e;
    e.kind = InputKind::Wheel;
    e.at = desktopPoint(w->mouse.clientX, w->mouse.clientY);
    // One notch a wheel step, whatever unit the page counts it in.
    e.wheel = w->deltaY < 0 ? 1 : w->deltaY > 0 ? -1 : 0;
    if (e.wheel) queuePage(e);
    return EM_TRUE;
}

// The page's key codes are the desktop's virtual keys for every key the game knows.
int keyCodeOf(unsigned long code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return static_cast<int>(code);
    if (code >= 96 && code <= 105) return '0' + static_cast<int>(code - 96); // the number pad
    if (code >= KEY_F1 && code <= KEY_F1 + 11) return static_cast<int>(code);
    switch (code) {
    case KEY_BACKSPACE:
    case KEY_TAB:
    case KEY_ENTER:
    case KEY_SHIFT:
    case KEY_CONTROL:
    case KEY_ALT:
    case KEY_ESCAPE:
    case KEY_SPACE:
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN:
    case KEY_END:
    case KEY_HOME:
    case KEY_LEFT:
    case KEY_UP:
    case KEY_RIGHT:
    case KEY_DOWN:
    case KEY_INSERT:
    case KEY_DELETE:
        return static_cast<int>(code);
    default:
        return KEY_NONE;
    }
}

// The one character a key's name stands for, or 0 for named keys ("Enter", "F1") and for what
// is not Latin-1.
char32_t characterOf(const char* key) {
    const auto* p = reinterpret_cast<const unsigned char*>(key);
    if (p[0] == 0) return 0;
    if (p[0] < 0x80) return p[1] == 0 ? p[0] : 0;
    if ((p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80 && p[2] == 0)
        return static_cast<char32_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
    return 0;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* k, void*) {
    quorbWebGesture();
    PageEvent e;
    e.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
    e.key = keyCodeOf(k->keyCode);
    e.modifiers = modifiersOf(k->shiftKey, k->ctrlKey, k->altKey);
    // Ctrl+V is left to the page, whose paste event brings the text and then the key.
    if (e.key == 'V' && (e.modifiers & MOD_CONTROL) && !(e.modifiers & MOD_ALT)) return EM_FALSE;
    if (e.key != KEY_NONE) queuePage(e);
    char32_t c = characterOf(k->key);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && c && !(e.modifiers & (MOD_CONTROL | MOD_ALT))) {
        PageEvent text;
        text.kind = InputKind::Text;
        text.character = c;
        queuePage(text);
    }
    // Every key is the game's while the canvas has the focus: F1, F5, Ctrl+G and the rest.
    return EM_TRUE;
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
void uploadDamage() {
    Rect r = clip(web.damage, desktopRect());
    web.damage = {};
    if (r.right <= r.left || r.bottom <= r.top) return;
    int width = web.desktop.width;
    for (int y = r.top; y < r.bottom; ++y) {
        const Colour* src = web.desktop.pixels.data() + static_cast<std::size_t>(y) * width;
        auto* dst =
            reinterpret_cast<Colour*>(web.rgba.data()) + static_cast<std::size_t>(y) * width;
        for (int x = r.left; x < r.right; ++x)
            dst[x] = src[x] | 0xFF000000u;
    }
    quorbWebShow(web.rgba.data(), width, web.desktop.height, r.left, r.top, r.right - r.left,
                 r.bottom - r.top);
}

void ensureDesktop() {
    if (web.desktop.width > 0) return;
    int width = 0, height = 0;
    quorbWebDesktopSize(&width, &height);
    web.desktop = makeSurface(std::max(width, 1), std::max(height, 1), DESKTOP_COLOUR);
    web.rgba.assign(web.desktop.pixels.size() * 4, 0);
    damage(desktopRect());
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_wheel_callback("#canvas", nullptr, EM_TRUE, onWheel);
    emscripten_set_keydown_callback("#canvas", nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback("#canvas", nullptr, EM_TRUE, onKey);
}
} // namespace

// --- what the page calls ---

extern "C" {
// A paste on the canvas: its text is what Ctrl+V will read, then the keys follow.
EMSCRIPTEN_KEEPALIVE void quorbWebPasted(const char* text) {
    web.clipboard = text ? text : "";
    PageEvent e;
    e.kind = InputKind::KeyDown;
    e.key = 'V';
    e.modifiers = MOD_CONTROL;
    queuePage(e);
    e.kind = InputKind::KeyUp;
    queuePage(e);
}

// Another tab of the game was opened and asked this one forward.
EMSCRIPTEN_KEEPALIVE void quorbWebActivate() {
    PageEvent e;
    e.kind = InputKind::Activate;
    queuePage(e);
}

// The page is going away (a reload, a closed tab): the main window closes as its close box
// would close it, which saves the player's progress, before the page's storage is written.
EMSCRIPTEN_KEEPALIVE void quorbWebEndSession() {
    if (web.instanceClass.empty()) return;
    if (WindowId main = findWindow(web.instanceClass)) destroyWindow(main);
}

// For the page's own tests: the shown windows, bottom first, as JSON.
EMSCRIPTEN_KEEPALIVE const char* quorbWebWindows() {
    static std::string json;
    json = "[";
    for (WindowId id : web.order) {
        const WebWindow& w = web.windows[id];
        if (!w.visible) continue;
        if (json.size() > 1) json += ",";
        std::string caption;
        for (char c : w.caption) {
            auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') caption += '\\';
            if (u < 0x20) continue;
            if (u >= 0x80) {
                caption += static_cast<char>(0xC0 | (u >> 6));
                caption += static_cast<char>(0x80 | (u & 0x3F));
            } else {
                caption += c;
            }
        }
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "{\"id\":%d,\"popup\":%s,\"left\":%d,\"top\":%d,\"right\":%d,\"bottom\":%d,"
                      "\"caption\":\"",
                      id, w.popup ? "true" : "false", w.bounds.left, w.bounds.top, w.bounds.right,
                      w.bounds.bottom);
        json += buf;
        json += caption + "\"}";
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
    if (timeoutMs == 0 || !web.pending.empty() || !web.page.empty()) return;
    quorbWebWait(static_cast<int>(std::min<std::uint32_t>(timeoutMs, 0x7FFFFFFF)));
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
