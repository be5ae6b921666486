// The SDL backend: one SDL window per top-level window, our framebuffer copied to the window's
// own surface on flush (no renderer, so no OpenGL stack is loaded), and SDL's events turned into
// ours.
#include "platform/sdl/sdl.h"
#include "platform/sdl/translate.h"

#include <SDL.h>
#include <sys/stat.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "platform/keys.h"

namespace {
struct SdlWindow {
    SDL_Window* window = nullptr;
    Uint32 sdlId = 0;
    Rect bounds;
    bool visible = false;
    bool dirty = true;     // the whole window goes up at the next flush
    bool uploaded = false; // the window surface holds our pixels, so an expose can re-show them
    bool minimised = false;
    bool popup = false;
    bool indexed = false; // drawn on a display of 256 colours, without a window surface
    WindowKind kind = WindowKind::Main;
    WindowId owner = 0;
    std::string caption;
};

struct SdlState {
    bool videoReady = false;
    bool flushing = false;
    std::map<WindowId, SdlWindow> windows;
    std::deque<InputEvent> pending;
    int textModifiers = 0; // modifiers of the last key press, for the text it produces
    // When a window last came forward: SDL then reports the keys still held (the Alt of an
    // Alt+F4 that closed a dialog) as pressed in it, which they were not.
    Uint32 focusTime = 0;
    Uint32 focusSdlId = 0;
    int scale = 1; // screen pixels per game pixel, each way
};

SdlState sdl;

SdlWindow* sdlWindow(WindowId window) {
    auto it = sdl.windows.find(window);
    return it == sdl.windows.end() ? nullptr : &it->second;
}

// Game pixels to screen pixels and back (rounded down, so every screen pixel of a game pixel's
// block gives that game pixel).
int toScreen(int v) {
    return v * sdl.scale;
}
int toGame(int v) {
    return v >= 0 ? v / sdl.scale : -((-v + sdl.scale - 1) / sdl.scale);
}
Rect onScreen(Rect r) {
    return {toScreen(r.left), toScreen(r.top), toScreen(r.right), toScreen(r.bottom)};
}
Point inGame(int x, int y) {
    return {toGame(x), toGame(y)};
}

WindowId windowOfSdlId(Uint32 sdlId) {
    if (sdlId == 0) return 0; // no window, or one not made yet
    for (auto& [id, w] : sdl.windows)
        if (w.sdlId == sdlId) return id;
    return 0;
}

// The window a key goes to. While the desktop moves the focus from one window to another (a
// dialog opening), a key belongs to no window; it goes to the newest shown window then, which is
// where the focus is going.
WindowId keyWindow(Uint32 sdlId) {
    if (WindowId id = windowOfSdlId(sdlId)) return id;
    for (auto it = sdl.windows.rbegin(); it != sdl.windows.rend(); ++it)
        if (it->second.window && it->second.visible && !it->second.popup) return it->first;
    return 0;
}

// Decodes UTF-8 text into characters; a broken sequence is skipped a byte at a time.
void queueText(WindowId window, const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        char32_t c = *p;
        int more = c < 0x80             ? 0
                   : (c & 0xE0) == 0xC0 ? 1
                   : (c & 0xF0) == 0xE0 ? 2
                   : (c & 0xF8) == 0xF0 ? 3
                                        : -1;
        if (more < 0) {
            ++p;
            continue;
        }
        c = more == 0 ? c : more == 1 ? (c & 0x1F) : more == 2 ? (c & 0x0F) : (c & 0x07);
        int k = 1;
        for (; k <= more && (p[k] & 0xC0) == 0x80; ++k)
            c = (c << 6) | (p[k] & 0x3F);
        if (k <= more) {
            ++p;
            continue;
        }
        p += 1 + more;
        InputEvent e;
        e.kind = InputKind::Text;
        e.window = window;
        e.character = c;
        sdl.pending.push_back(e);
    }
}

// Shows the pixels already in the window surface again, without copying ours anew.
void reshow(SdlWindow& w) {
    if (w.indexed) w.dirty = true;
    if (w.uploaded) SDL_UpdateWindowSurface(w.window);
}

// Should the desktop still have put its frame where we asked for the window: once the frame size
// is known (the window manager says so before the window maps) the window moves to put its
// pixels there.
void placeClientArea(SdlWindow& w) {
    SDL_PumpEvents();
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(w.window, &top, &left, &bottom, &right) != 0 || (!top && !left))
        return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(w.window, &x, &y);
    Rect r = onScreen(w.bounds);
    if (x != r.left || y != r.top) SDL_SetWindowPosition(w.window, r.left, r.top);
}

// Another copy asked us forward: the oldest shown window (the main one) comes back from the task
// bar, and the shown windows are raised oldest first, so a dialog stays above its owner. A
// hidden window stays hidden.
void queueActivation() {
    WindowId main = 0;
    for (auto& [id, w] : sdl.windows) {
        if (w.popup) continue;
        if (!main || (w.visible && !sdl.windows[main].visible)) main = id;
    }
    for (auto& [id, w] : sdl.windows) {
        if (!w.visible || w.popup || !w.window) continue;
        if (w.minimised) SDL_RestoreWindow(w.window);
        SDL_RaiseWindow(w.window);
    }
    InputEvent e;
    e.kind = InputKind::Activate;
    e.window = main;
    sdl.pending.push_back(e);
}

// Windows opened after this one and still shown are the dialogs it waits on (every dialog is
// modal and opened after its owner). Raises them over it, the newest last, so it has the focus.
// True when there was one.
bool raiseLaterWindows(WindowId window) {
    bool raised = false;
    for (auto it = sdl.windows.upper_bound(window); it != sdl.windows.end(); ++it) {
        SdlWindow& w = it->second;
        if (w.window && w.visible && !w.popup) {
            SDL_RaiseWindow(w.window);
            raised = true;
        }
    }
    return raised;
}

void handleWindowEvent(const SDL_WindowEvent& we) {
    WindowId id = windowOfSdlId(we.windowID);
    SdlWindow* w = sdlWindow(id);
    if (!w) return;
    InputEvent e;
    e.window = id;
    switch (we.event) {
    case SDL_WINDOWEVENT_CLOSE:
        e.kind = InputKind::Close;
        sdl.pending.push_back(e);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        w->minimised = true;
        e.kind = InputKind::Minimise;
        e.button = 1;
        sdl.pending.push_back(e);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (w->minimised) {
            w->minimised = false;
            e.kind = InputKind::Minimise;
            e.button = 0;
            sdl.pending.push_back(e);
        }
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        reshow(*w);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        sdl.focusTime = we.timestamp;
        sdl.focusSdlId = we.windowID;
        // The desktop brought forward a window whose dialog is still open: the dialog comes
        // back on top and takes the keyboard, as an owned window does.
        raiseLaterWindows(id);
        break;
    default:
        break;
    }
}

// A press SDL makes up for a key already down when the window got the keyboard: it comes in
// the same millisecond as the focus.
bool heldAsTheWindowCameForward(const SDL_KeyboardEvent& key) {
    return key.windowID == sdl.focusSdlId && key.repeat == 0 && key.timestamp - sdl.focusTime <= 1;
}

void translate(const SDL_Event& ev) {
    InputEvent e;
    switch (ev.type) {
    case SDL_MOUSEMOTION:
        e.kind = InputKind::MouseMove;
        e.window = windowOfSdlId(ev.motion.windowID);
        e.point = inGame(ev.motion.x, ev.motion.y);
        e.modifiers = modifiersOf(static_cast<Uint16>(SDL_GetModState()));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
        e.window = windowOfSdlId(ev.button.windowID);
        e.point = inGame(ev.button.x, ev.button.y);
        e.button = mouseButtonOf(ev.button.button);
        e.modifiers = modifiersOf(static_cast<Uint16>(SDL_GetModState()));
        if (e.button == 0) return;
        break;
    case SDL_MOUSEWHEEL:
        e.kind = InputKind::Wheel;
        e.window = windowOfSdlId(ev.wheel.windowID);
        e.point = inGame(ev.wheel.mouseX, ev.wheel.mouseY);
        e.wheel = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
        if (e.wheel == 0) return;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (ev.type == SDL_KEYDOWN && heldAsTheWindowCameForward(ev.key)) return;
        e.kind = ev.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
        e.window = keyWindow(ev.key.windowID);
        e.key = keyCodeOf(ev.key.keysym.sym);
        e.modifiers = modifiersOf(ev.key.keysym.mod);
        if (ev.type == SDL_KEYDOWN) sdl.textModifiers = e.modifiers;
        if (ev.type == SDL_KEYDOWN && ev.key.repeat) e.modifiers |= MOD_REPEAT;
        if (e.key == KEY_NONE) return;
        break;
    case SDL_TEXTINPUT:
        // Control and Alt chords are commands (menus, accelerators), not typing.
        if (sdl.textModifiers & (MOD_CONTROL | MOD_ALT)) return;
        queueText(keyWindow(ev.text.windowID), ev.text.text);
        return;
    case SDL_WINDOWEVENT:
        handleWindowEvent(ev.window);
        return;
    case SDL_USEREVENT:
        return; // a wake-up from the instance listener; the flag carries the request
    default:
        return;
    }
    if (e.window == 0) return;
    sdl.pending.push_back(e);
}

// Our 0x00BBGGRR to the usual X visual's 0x00RRGGBB, swapping red and blue.
void convertRow(const Colour* src, Uint32* dst, int width) {
    for (int x = 0; x < width; ++x) {
        Colour c = src[x];
        dst[x] = 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
    }
}

// Each pixel of the row given scale times over, for a doubled presentation.
void widenRow(const Colour* src, Colour* dst, int width, int scale) {
    for (int x = 0; x < width; ++x)
        for (int k = 0; k < scale; ++k)
            *dst++ = src[x];
}

// Copies the rectangle of our picture (game pixels) into the window surface, converting the
// colours, each pixel as a scale x scale block.
void copyArea(const WindowPicture& from, SDL_Surface* to, Rect area, int scale) {
    Uint32 format = to->format->format;
    bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    int width = area.right - area.left;
    int bytes = to->format->BytesPerPixel;
    std::vector<Colour> wide(scale > 1 ? static_cast<std::size_t>(width * scale) : 0);
    if (SDL_MUSTLOCK(to)) SDL_LockSurface(to);
    for (int y = area.top; y < area.bottom; ++y) {
        const Colour* src = pictureRow(from, y) + area.left;
        if (scale > 1) {
            widenRow(src, wide.data(), width, scale);
            src = wide.data();
        }
        auto* first =
            static_cast<Uint8*>(to->pixels) + y * scale * to->pitch + area.left * scale * bytes;
        if (direct)
            convertRow(src, reinterpret_cast<Uint32*>(first), width * scale);
        else
            SDL_ConvertPixels(width * scale, 1, SDL_PIXELFORMAT_BGR888, src, width * scale * 4,
                              format, first, to->pitch);
        for (int k = 1; k < scale; ++k)
            std::memcpy(first + k * to->pitch, first,
                        static_cast<std::size_t>(width * scale * bytes));
    }
    if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
}

// Brings the area of the window's pixels (all of them when the window surface is new) up.
void upload(WindowId id, SdlWindow& w, Rect area) {
    WindowPicture picture = windowPicture(id);
    if (picture.height <= 0 || picture.width <= 0) return;
    SDL_Surface* target = SDL_GetWindowSurface(w.window);
    if (!target) {
        // A display of 256 colours: no surface to keep our pixels, so an expose draws anew.
        int width = picture.width, height = picture.height;
        area = {area.left < 0 ? 0 : area.left, area.top < 0 ? 0 : area.top,
                area.right > width ? width : area.right,
                area.bottom > height ? height : area.bottom};
        if (area.right > area.left && area.bottom > area.top)
            w.indexed = sdlPutIndexedArea(w.window, picture, area, sdl.scale);
        return;
    }
    int scale = sdl.scale;
    int width = picture.width < target->w / scale ? picture.width : target->w / scale;
    int height = picture.height < target->h / scale ? picture.height : target->h / scale;
    if (!w.uploaded) area = {0, 0, width, height};
    area = {area.left < 0 ? 0 : area.left, area.top < 0 ? 0 : area.top,
            area.right > width ? width : area.right, area.bottom > height ? height : area.bottom};
    if (area.right <= area.left || area.bottom <= area.top) return;
    copyArea(picture, target, area, scale);
    w.uploaded = true;
    SDL_Rect rect{area.left * scale, area.top * scale, (area.right - area.left) * scale,
                  (area.bottom - area.top) * scale};
    SDL_UpdateWindowSurfaceRects(w.window, &rect, 1);
}

// Bounds as the window will have them: at least one pixel each way.
Rect windowBounds(Rect bounds) {
    int width = bounds.right - bounds.left > 0 ? bounds.right - bounds.left : 1;
    int height = bounds.bottom - bounds.top > 0 ? bounds.bottom - bounds.top : 1;
    return {bounds.left, bounds.top, bounds.left + width, bounds.top + height};
}

bool makeSdlWindow(SdlWindow& w) {
    Rect r = onScreen(w.bounds);
    int width = r.right - r.left, height = r.bottom - r.top;
    // A pop-up is a pop-up menu window: no frame, above the others, never focused.
    // An owned dialog has no task-bar entry: it stands for its owner, which has one. A dialog
    // without an owner (the player's, before the main window) is the game's only window, and
    // keeps its entry.
    SdlWindow* owner = w.kind == WindowKind::Dialog ? sdlWindow(w.owner) : nullptr;
    if (owner && !owner->window) owner = nullptr;
    Uint32 flags = w.popup ? SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU |
                                 SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP
                   : owner ? SDL_WINDOW_HIDDEN | SDL_WINDOW_SKIP_TASKBAR
                           : SDL_WINDOW_HIDDEN;
    w.window = SDL_CreateWindow(w.caption.c_str(), r.left, r.top, width, height, flags);
    if (!w.window) {
        std::fprintf(stderr, "Cannot create a window: %s\n", SDL_GetError());
        return false;
    }
    if (!w.popup) sdlKeepPixelsInPlace(w.window);
    if (!w.popup) sdlSetWindowKind(w.window, w.kind == WindowKind::Dialog, owner == nullptr);
    if (owner) SDL_SetWindowModalFor(w.window, owner->window);
    sdlSetWindowIcon(w.window);
    w.sdlId = SDL_GetWindowID(w.window);
    return true;
}
} // namespace

namespace {
volatile std::sig_atomic_t endSessionAsked = 0;

// SIGTERM (a shutdown, a log-out that ends the session's programs), SIGHUP (the terminal or
// the session gone) and SIGINT (Ctrl+C in the terminal that started the game) end the game as
// its close box does, so the player's progress is saved. SIGQUIT stays the system's: Ctrl+\ is
// the way out that leaves a core and saves nothing.
void askToEndSession(int) {
    endSessionAsked = 1;
}

void catchEndOfSession() {
    struct sigaction action {};
    action.sa_handler = askToEndSession;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// SDL falls back on drivers that show nothing (offscreen, dummy) when no display answers; a game
// nobody can see is no use, unless those were asked for by name.
bool invisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!driver) return true;
    std::string_view name = driver;
    bool invisible = name == "offscreen" || name == "dummy" || name == "evdev";
    return invisible && !(asked && name == asked);
}

// Pixel buffers come and go with every dialog. Given pages of their own, each goes back to the
// system when it is freed, instead of staying in the heap (the allocator's own rule raises that
// bar to the largest buffer freed so far), so a closed dialog leaves no memory behind.
void keepFreedBuffersOut() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024);
#endif
}

// A Wayland display is named by an absolute path, or by a name in the user's runtime folder.
bool waylandReachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (display && display[0] == '/') return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return false;
    struct stat folder {};
    return stat(runtime, &folder) == 0 && S_ISDIR(folder.st_mode);
}

bool startVideo(std::string& problem) {
    if (sdl.videoReady) return true;
    keepFreedBuffersOut();
    // The window surface path: with acceleration SDL would load the whole OpenGL stack just to
    // show a few hundred thousand pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL would grab the pointer at each press and let it go at the release, two waits on the
    // X server each, and a tap (press and release at once) would wait for both before its
    // release is drawn. The desktop hands the release to the window of the press all the same,
    // where the board drops it when it is not over the board.
    SDL_SetHint("SDL_MOUSE_AUTO_CAPTURE", "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Without a runtime folder no Wayland display can be reached, and the Wayland library says so
    // on standard error before the game can say anything: it is not tried then.
    if (!std::getenv("SDL_VIDEODRIVER") && !waylandReachable())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen,dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = SDL_GetError();
        return false;
    }
    if (invisibleDriver()) {
        problem = "no display to show it on";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    sdlTolerateDisplayErrors();
    catchEndOfSession();
    sdl.videoReady = true;
    return true;
}
} // namespace

void sdlEnsureVideo() {
    std::string problem;
    if (startVideo(problem)) return;
    std::fprintf(stderr, "Cannot open a window on this display: %s\n", problem.c_str());
    std::exit(1);
}

bool backendDisplayUsable(std::string& problem) {
    return startVideo(problem);
}

std::uint32_t backendTickCount() {
    return SDL_GetTicks();
}

void backendSleep(std::uint32_t ms) {
    SDL_Delay(ms);
}

void backendSleepUntilInput(std::uint32_t ms) {
    if (!sdl.pending.empty()) return;
    if (!sdl.videoReady) {
        SDL_Delay(ms);
        return;
    }
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms > 1000000 ? 1000000 : ms));
}

SystemTime backendSystemTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm utc{};
    gmtime_r(&now.tv_sec, &utc);
    SystemTime t;
    t.year = utc.tm_year + 1900;
    t.month = utc.tm_mon + 1;
    t.dayOfWeek = utc.tm_wday;
    t.day = utc.tm_mday;
    t.hour = utc.tm_hour;
    t.minute = utc.tm_min;
    t.second = utc.tm_sec > 59 ? 59 : utc.tm_sec;
    t.milliseconds = static_cast<int>(now.tv_nsec / 1000000);
    return t;
}

Point backendCursorPos() {
    sdlEnsureVideo();
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    return inGame(x, y);
}

void backendSetCursorPos(Point screen) {
    sdlEnsureVideo();
    // The middle of the game pixel's block, which maps back to the same game pixel.
    SDL_WarpMouseGlobal(toScreen(screen.x) + sdl.scale / 2, toScreen(screen.y) + sdl.scale / 2);
}

// The SDL window itself is made when the window is first shown: a window moved about before it
// shows (as every window is, to be centred) then costs the desktop nothing.
void backendCreateWindow(WindowId window, WindowKind kind, WindowId owner, std::string_view caption,
                         Rect bounds) {
    sdlEnsureVideo();
    backendDestroyWindow(window);
    SdlWindow& record = sdl.windows[window];
    record.kind = kind;
    record.owner = owner;
    record.caption = titleText(caption);
    record.bounds = windowBounds(bounds);
}

void backendCreatePopup(WindowId window, Rect bounds) {
    sdlEnsureVideo();
    backendDestroyWindow(window);
    SdlWindow& record = sdl.windows[window];
    record.bounds = windowBounds(bounds);
    record.popup = true;
}

void backendDestroyWindow(WindowId window) {
    if (SdlWindow* w = sdlWindow(window)) {
        if (w->window) SDL_DestroyWindow(w->window);
        sdl.windows.erase(window);
    }
}

void backendShowWindow(WindowId window, bool visible) {
    SdlWindow* w = sdlWindow(window);
    if (!w || w->visible == visible) return;
    if (visible && !w->window && !makeSdlWindow(*w)) return;
    w->visible = visible;
    if (visible) {
        SDL_ShowWindow(w->window);
        placeClientArea(*w);
        w->dirty = true;
    } else {
        SDL_HideWindow(w->window);
    }
}

namespace {
// Gives the SDL window the screen size and place of its bounds, from where it stood at old
// (screen pixels).
void resizeSdlWindow(SdlWindow& w, Rect old) {
    Rect r = onScreen(w.bounds);
    int width = r.right - r.left, height = r.bottom - r.top;
    if (width != old.right - old.left || height != old.bottom - old.top) {
        SDL_SetWindowSize(w.window, width, height);
        w.dirty = true;
        w.uploaded = false;
    }
    if (r.left != old.left || r.top != old.top) SDL_SetWindowPosition(w.window, r.left, r.top);
}
} // namespace

void backendMoveWindow(WindowId window, Rect bounds) {
    SdlWindow* w = sdlWindow(window);
    if (!w) return;
    Rect old = onScreen(w->bounds);
    w->bounds = windowBounds(bounds);
    if (w->window) resizeSdlWindow(*w, old);
}

void backendSetCaption(WindowId window, std::string_view caption) {
    SdlWindow* w = sdlWindow(window);
    if (!w) return;
    w->caption = titleText(caption);
    if (w->window) SDL_SetWindowTitle(w->window, w->caption.c_str());
}

// Raising an owner never buries its modal dialog: the dialog comes up with it.
void backendRaiseWindow(WindowId window) {
    SdlWindow* w = sdlWindow(window);
    if (!w || !w->window) return;
    SDL_RaiseWindow(w->window);
    raiseLaterWindows(window);
}

void backendWindowChanged(WindowId window) {
    if (sdl.flushing) return;
    if (SdlWindow* w = sdlWindow(window)) w->dirty = true;
}

void backendFlush() {
    sdl.flushing = true;
    for (auto& [id, w] : sdl.windows) {
        if (!w.visible || !w.window) continue;
        Rect area = takeWindowDamage(id);
        if (w.dirty) area = {0, 0, w.bounds.right - w.bounds.left, w.bounds.bottom - w.bounds.top};
        w.dirty = false;
        if (area.right > area.left && area.bottom > area.top) upload(id, w, area);
    }
    sdl.flushing = false;
}

bool backendPollInput(InputEvent& event) {
    sdlAudioTimeLeft(); // pauses the device once a sound is out
    if (sdlTakeActivation()) queueActivation();
    if (endSessionAsked) {
        endSessionAsked = 0;
        InputEvent end;
        end.kind = InputKind::EndSession;
        sdl.pending.push_back(end);
    }
    if (sdl.pending.empty() && sdl.videoReady) {
        SDL_Event ev;
        while (sdl.pending.empty() && SDL_PollEvent(&ev))
            translate(ev);
    }
    if (sdl.pending.empty()) return false;
    event = sdl.pending.front();
    sdl.pending.pop_front();
    return true;
}

void backendWaitInput(std::uint32_t timeoutMs) {
    // A wait of nothing would only look at the display once more; the next poll does that.
    if (timeoutMs == 0 || !sdl.pending.empty() || !sdl.videoReady) return;
    // A sound that is playing ends the wait when it is out, so the device can rest.
    std::uint32_t sound = sdlAudioTimeLeft();
    if (sound && sound < timeoutMs) timeoutMs = sound;
    int timeout =
        timeoutMs > static_cast<std::uint32_t>(INT_MAX) ? -1 : static_cast<int>(timeoutMs);
    SDL_WaitEventTimeout(nullptr, timeout);
}

Rect backendWorkArea() {
    sdlEnsureVideo();
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0 && SDL_GetDisplayBounds(0, &r) != 0)
        r = {0, 0, 1024, 738};
    // The game pixels wholly inside it.
    int s = sdl.scale;
    return {(r.x + s - 1) / s, (r.y + s - 1) / s, (r.x + r.w) / s, (r.y + r.h) / s};
}

int backendColourDepth() {
    sdlEnsureVideo();
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return 32;
    return static_cast<int>(SDL_BITSPERPIXEL(mode.format));
}

std::string backendClipboardText() {
    sdlEnsureVideo();
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void backendSetClipboardText(std::string_view utf8) {
    sdlEnsureVideo();
    SDL_SetClipboardText(std::string(utf8).c_str());
}

// Every window keeps its place and size in game pixels, so on the screen it grows (or shrinks)
// from its top-left corner; the shared code places it anew where that matters.
void backendSetPresentScale(int scale) {
    std::vector<std::pair<SdlWindow*, Rect>> old;
    for (auto& [id, w] : sdl.windows)
        old.emplace_back(&w, onScreen(w.bounds));
    sdl.scale = scale;
    for (auto& [w, was] : old)
        if (w->window) resizeSdlWindow(*w, was);
}

// A desktop at 150 % (144 dpi) shows the single size too small to read comfortably.
int backendDoublingDotsPerInch() {
    return 144;
}
bool backendChoosesPresentScale() {
    return false;
}

// X reports the dots per inch of its screen (Xft.dpi aside); 96 when it reports nothing.
int backendDotsPerInch() {
    sdlEnsureVideo();
    float horizontal = 0, vertical = 0;
    if (SDL_GetDisplayDPI(0, nullptr, &horizontal, &vertical) != 0 || horizontal < 1) return 96;
    return static_cast<int>(horizontal + 0.5f);
}

// Every keyboard here is always there.
void backendTextFocus(bool) {}
