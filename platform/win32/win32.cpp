// The win32 backend: one desktop window per top-level window, our framebuffer shown with
// SetDIBitsToDevice on WM_PAINT and on every flush, and the desktop's messages turned into ours.
#include "platform/win32/win32.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/internal.h"
#include "platform/keys.h"

// The desktop's headers come after ours, and their hot-key modifier macros go: the names are our
// key modifiers here.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef MOD_ALT
#undef MOD_CONTROL
#undef MOD_SHIFT

namespace {
constexpr wchar_t DIALOG_CLASS[] = L"QuorbDialog";
constexpr wchar_t POPUP_CLASS[] = L"QuorbPopup";
constexpr wchar_t PLAIN_CLASS[] = L"QuorbWindow";
constexpr DWORD FRAME_STYLE = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// An owned pop-up: no task-bar button, above its owner, minimised with it, no minimise box.
constexpr DWORD DIALOG_STYLE = WS_POPUP | WS_CAPTION | WS_SYSMENU;

struct Win32Window {
    HWND hwnd = nullptr;
    Rect bounds; // the pixel area, in screen coordinates
    bool visible = false;
    bool dirty = true;
    bool minimised = false;
    bool popup = false;
    WindowKind kind = WindowKind::Main;
    int width = 0, height = 0;
    std::vector<DWORD> shown; // what the desktop shows, in the DIB's 0x00RRGGBB
};

struct Win32State {
    std::map<WindowId, Win32Window> windows;
    std::deque<InputEvent> pending;
    bool flushing = false;
    int wheelRest = 0; // wheel movement short of a notch, kept for the next message
    int buttonsDown = 0;
    int scale = 1; // screen pixels per game pixel, each way
};

Win32State win;
// A hidden window of the game's class, made when the process claims the class, so another copy
// finds us from the first moment on, the player dialog included. It never shows.
HWND claimWindow = nullptr;

Win32Window* win32Window(WindowId window) {
    auto it = win.windows.find(window);
    return it == win.windows.end() ? nullptr : &it->second;
}

WindowId windowOfHwnd(HWND hwnd) {
    for (auto& [id, w] : win.windows)
        if (w.hwnd == hwnd) return id;
    return 0;
}

int currentModifiers() {
    int m = 0;
    if (GetKeyState(VK_SHIFT) & 0x8000) m |= MOD_SHIFT;
    if (GetKeyState(VK_CONTROL) & 0x8000) m |= MOD_CONTROL;
    if (GetKeyState(VK_MENU) & 0x8000) m |= MOD_ALT;
    return m;
}

// Our key codes are the desktop's virtual keys; the keypad's digits count as digits.
int keyCodeOf(WPARAM vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int>('0' + (vk - VK_NUMPAD0));
    if (vk >= VK_F1 && vk <= VK_F12) return static_cast<int>(KEY_F1 + (vk - VK_F1));
    switch (vk) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
        return static_cast<int>(vk);
    default:
        return KEY_NONE;
    }
}

Point pointOf(LPARAM lp) {
    // Signed: with the mouse captured a release may land left of or above the window.
    return {win32ToGame(static_cast<short>(LOWORD(lp))),
            win32ToGame(static_cast<short>(HIWORD(lp)))};
}

void queue(const InputEvent& e) {
    if (e.window) win.pending.push_back(e);
}

void queueMouse(InputKind kind, WindowId window, HWND hwnd, LPARAM lp, int button) {
    InputEvent e;
    e.kind = kind;
    e.window = window;
    e.point = pointOf(lp);
    e.button = button;
    e.modifiers = currentModifiers();
    // The release must come to the window that had the press, wherever the pointer went.
    if (kind == InputKind::MouseDown && win.buttonsDown++ == 0) SetCapture(hwnd);
    if (kind == InputKind::MouseUp && win.buttonsDown > 0 && --win.buttonsDown == 0)
        ReleaseCapture();
    queue(e);
}

void queueWheel(WindowId window, HWND hwnd, WPARAM wp, LPARAM lp) {
    win.wheelRest += static_cast<short>(HIWORD(wp));
    int notches = win.wheelRest / WHEEL_DELTA;
    if (notches == 0) return;
    win.wheelRest -= notches * WHEEL_DELTA;
    POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))}; // screen
    ScreenToClient(hwnd, &at);
    InputEvent e;
    e.kind = InputKind::Wheel;
    e.window = window;
    e.point = {win32ToGame(at.x), win32ToGame(at.y)};
    e.wheel = notches;
    e.modifiers = currentModifiers();
    queue(e);
}

void queueKey(InputKind kind, WindowId window, WPARAM vk, LPARAM flags = 0) {
    InputEvent e;
    e.kind = kind;
    e.window = window;
    e.key = keyCodeOf(vk);
    e.modifiers = currentModifiers();
    // Bit 30: the key was down already, so this press is the keyboard's repeat.
    if (kind == InputKind::KeyDown && (flags & (1L << 30))) e.modifiers |= MOD_REPEAT;
    if (e.key != KEY_NONE) queue(e);
}

// Typed characters only: the toolkit makes the control characters from the keys itself, and
// Control and Alt chords are commands, not typing.
void queueCharacter(WindowId window, WPARAM unit) {
    if (unit < 0x20 || unit == 0x7F || (unit >= 0xD800 && unit <= 0xDFFF)) return;
    if (currentModifiers() & (MOD_CONTROL | MOD_ALT)) return;
    InputEvent e;
    e.kind = InputKind::Text;
    e.window = window;
    e.character = static_cast<char32_t>(unit);
    queue(e);
}

void queueSimple(InputKind kind, WindowId window, int button = 0) {
    InputEvent e;
    e.kind = kind;
    e.window = window;
    e.button = button;
    queue(e);
}

// Windows opened after this one and still shown are the dialogs it waits on (every dialog is
// modal and opened after its owner). The newest of them comes forward and takes the keyboard.
bool raiseLaterWindow(WindowId window) {
    HWND newest = nullptr;
    for (auto it = win.windows.upper_bound(window); it != win.windows.end(); ++it)
        if (it->second.hwnd && it->second.visible && !it->second.popup) newest = it->second.hwnd;
    if (!newest) return false;
    SetForegroundWindow(newest);
    return true;
}

// The oldest window (the main one) comes back from the task bar and forward.
void queueActivation() {
    WindowId main = 0;
    for (auto& [id, w] : win.windows) {
        if (w.popup) continue;
        if (!main || (w.visible && !win.windows[main].visible)) main = id;
    }
    if (!main) return;
    Win32Window& w = win.windows[main];
    if (w.visible) {
        ShowWindow(w.hwnd, SW_SHOWNORMAL);
        SetForegroundWindow(w.hwnd);
        raiseLaterWindow(main);
    }
    queueSimple(InputKind::Activate, main);
}

void paintFromShown(const Win32Window& w, HDC dc) {
    if (w.shown.empty()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w.width;
    info.bmiHeader.biHeight = -w.height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    int s = win.scale;
    if (s == 1) {
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(w.width), static_cast<DWORD>(w.height), 0, 0,
                          0, static_cast<UINT>(w.height), w.shown.data(), &info, DIB_RGB_COLORS);
        return;
    }
    // Each pixel as an s x s block: whole-number stretching that drops or blends nothing.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, w.width * s, w.height * s, 0, 0, w.width, w.height, w.shown.data(),
                  &info, DIB_RGB_COLORS, SRCCOPY);
}

// Our 0x00BBGGRR to the DIB's 0x00RRGGBB, for the area of the window's pixels (all of them when
// the size changed). Gives the area taken, empty when there was nothing.
Rect takePixels(WindowId id, Win32Window& w, Rect area) {
    const Surface* pixels = windowPixels(id);
    if (!pixels || pixels->width <= 0 || pixels->height <= 0 ||
        pixels->pixels.size() < static_cast<std::size_t>(pixels->width) * pixels->height)
        return {};
    std::size_t count = static_cast<std::size_t>(pixels->width) * pixels->height;
    if (w.width != pixels->width || w.height != pixels->height || w.shown.size() != count) {
        w.width = pixels->width;
        w.height = pixels->height;
        w.shown.assign(count, 0);
        area = {0, 0, w.width, w.height};
    }
    area = {std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, w.width),
            std::min(area.bottom, w.height)};
    if (rectEmpty(area)) return {};
    for (int y = area.top; y < area.bottom; ++y) {
        std::size_t row = static_cast<std::size_t>(y) * w.width;
        for (int x = area.left; x < area.right; ++x) {
            Colour c = pixels->pixels[row + x];
            w.shown[row + x] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
        }
    }
    return area;
}

// Puts the area of what we hold on the window's device.
void paintArea(const Win32Window& w, HDC dc, Rect area) {
    int saved = SaveDC(dc);
    int s = win.scale;
    IntersectClipRect(dc, area.left * s, area.top * s, area.right * s, area.bottom * s);
    paintFromShown(w, dc);
    RestoreDC(dc, saved);
}

// The session does end: Windows may end the process as soon as the first of our windows answers,
// before the queued close is handled, so what must be kept goes to the disk now, once.
void endSessionNow(WPARAM ending) {
    static bool ended = false;
    if (!ending || ended) return;
    ended = true;
    sessionEndsNow();
}

LRESULT claimWindowMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ENDSESSION) {
        endSessionNow(wp);
        return 0;
    }
    if (msg == win32ActivateMessage() && msg != 0) {
        queueActivation();
        return 0;
    }
    if (msg == WM_WINDOWPOSCHANGING) {
        // The other copy restores what it found; this one stays out of sight.
        reinterpret_cast<WINDOWPOS*>(lp)->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (hwnd == claimWindow && hwnd) return claimWindowMessage(hwnd, msg, wp, lp);
    WindowId id = windowOfHwnd(hwnd);
    Win32Window* w = win32Window(id);
    if (!w) return DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == win32ActivateMessage() && msg != 0) {
        queueActivation();
        return 0;
    }
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paintFromShown(*w, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // our pixels cover the whole window
    case WM_CLOSE:
        queueSimple(InputKind::Close, id);
        return 0;
    case WM_QUERYENDSESSION:
        // Logging off: the game closes its windows as their close boxes do, and saves.
        queueSimple(InputKind::EndSession, id);
        return TRUE;
    case WM_ENDSESSION:
        endSessionNow(wp);
        return 0;
    case WM_SIZE:
        if (wp == SIZE_MINIMIZED && !w->minimised) {
            w->minimised = true;
            queueSimple(InputKind::Minimise, id, 1);
        } else if (wp != SIZE_MINIMIZED && w->minimised) {
            w->minimised = false;
            queueSimple(InputKind::Minimise, id, 0);
        }
        return 0;
    case WM_ACTIVATE:
        // The desktop brought forward a window whose dialog is still open: the dialog comes
        // back on top and takes the keyboard, as an owned window does.
        if (LOWORD(wp) != WA_INACTIVE && !w->popup) raiseLaterWindow(id);
        return 0;
    case WM_MOUSEACTIVATE:
        if (w->popup) return MA_NOACTIVATE;
        break;
    case WM_MOUSEMOVE:
        queueMouse(InputKind::MouseMove, id, hwnd, lp, 0);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        queueMouse(InputKind::MouseDown, id, hwnd, lp, 1);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        queueMouse(InputKind::MouseDown, id, hwnd, lp, 2);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        queueMouse(InputKind::MouseDown, id, hwnd, lp, 3);
        return 0;
    case WM_LBUTTONUP:
        queueMouse(InputKind::MouseUp, id, hwnd, lp, 1);
        return 0;
    case WM_RBUTTONUP:
        queueMouse(InputKind::MouseUp, id, hwnd, lp, 2);
        return 0;
    case WM_MBUTTONUP:
        queueMouse(InputKind::MouseUp, id, hwnd, lp, 3);
        return 0;
    case WM_CAPTURECHANGED:
        win.buttonsDown = 0;
        return 0;
    case WM_MOUSEWHEEL:
        queueWheel(id, hwnd, wp, lp);
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        queueKey(InputKind::KeyDown, id, wp, lp);
        return 0; // Alt, F10 and Alt+F4 are the toolkit's, not the desktop's menu
    case WM_KEYUP:
    case WM_SYSKEYUP:
        queueKey(InputKind::KeyUp, id, wp);
        return 0;
    case WM_CHAR:
        queueCharacter(id, wp);
        return 0;
    case WM_SYSCHAR:
        return 0; // no beep for an Alt chord
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == SC_KEYMENU) return 0;
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool registerOne(const wchar_t* name, UINT style) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (GetClassInfoExW(instance, name, &existing)) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = windowProcedure;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(108));
    // The 16-pixel image of the icon, not the large one shrunk.
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(108), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = name;
    return RegisterClassExW(&wc) != 0;
}

// The outer rectangle that puts the client area (our pixels, bounds in game pixels) on the
// screen.
RECT outerRect(Rect bounds, DWORD style, DWORD exStyle) {
    int s = win.scale;
    RECT r{bounds.left * s, bounds.top * s, bounds.right * s, bounds.bottom * s};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return r;
}

Rect atLeastOnePixel(Rect bounds) {
    if (bounds.right <= bounds.left) bounds.right = bounds.left + 1;
    if (bounds.bottom <= bounds.top) bounds.bottom = bounds.top + 1;
    return bounds;
}

void makeWindow(WindowId window, WindowKind kind, WindowId owner, std::string_view caption,
                Rect bounds, bool popup) {
    backendDestroyWindow(window);
    Win32Window& record = win.windows[window];
    record.bounds = atLeastOnePixel(bounds);
    record.popup = popup;
    record.kind = kind;
    std::wstring className;
    DWORD style, exStyle = 0;
    HWND parent = nullptr;
    if (popup) {
        registerOne(POPUP_CLASS, CS_SAVEBITS);
        className = POPUP_CLASS;
        style = WS_POPUP;
        exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    } else if (kind == WindowKind::Dialog) {
        registerOne(DIALOG_CLASS, 0);
        className = DIALOG_CLASS;
        style = DIALOG_STYLE;
        exStyle = WS_EX_DLGMODALFRAME;
        if (Win32Window* o = win32Window(owner)) parent = o->hwnd;
    } else {
        std::string name = windowClass(window);
        className = name.empty() ? std::wstring(PLAIN_CLASS) : wideText(name);
        win32RegisterClass(name.empty() ? std::string_view("QuorbWindow") : name);
        style = FRAME_STYLE;
    }
    RECT outer = outerRect(record.bounds, style, exStyle);
    record.hwnd =
        CreateWindowExW(exStyle, className.c_str(), wideText(caption).c_str(), style, outer.left,
                        outer.top, outer.right - outer.left, outer.bottom - outer.top, parent,
                        nullptr, GetModuleHandleW(nullptr), nullptr);
}
} // namespace

std::wstring wideText(std::string_view text) {
    if (text.empty()) return {};
    int size = static_cast<int>(text.size());
    // UTF-8 where it is valid UTF-8; otherwise the bytes are the Windows Latin-1 code page.
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    UINT page = n > 0 ? CP_UTF8 : 1252;
    DWORD flags = n > 0 ? MB_ERR_INVALID_CHARS : 0;
    n = MultiByteToWideChar(page, flags, text.data(), size, nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(page, flags, text.data(), size, out.data(), n);
    return out;
}

bool win32RegisterClass(std::string_view className) {
    return registerOne(wideText(className).c_str(), 0);
}

void win32ClaimClass(std::string_view className, std::string_view title) {
    if (claimWindow || !win32RegisterClass(className)) return;
    claimWindow =
        CreateWindowExW(WS_EX_TOOLWINDOW, wideText(className).c_str(), wideText(title).c_str(),
                        WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

void backendCreateWindow(WindowId window, WindowKind kind, WindowId owner, std::string_view caption,
                         Rect bounds) {
    makeWindow(window, kind, owner, caption, bounds, false);
}

void backendCreatePopup(WindowId window, Rect bounds) {
    makeWindow(window, WindowKind::Main, 0, {}, bounds, true);
}

void backendDestroyWindow(WindowId window) {
    Win32Window* w = win32Window(window);
    if (!w) return;
    HWND hwnd = w->hwnd;
    win.windows.erase(window); // first, so the messages of its going find no record
    if (hwnd) DestroyWindow(hwnd);
}

void backendShowWindow(WindowId window, bool visible) {
    Win32Window* w = win32Window(window);
    if (!w || !w->hwnd || w->visible == visible) return;
    w->visible = visible;
    if (!visible) {
        ShowWindow(w->hwnd, SW_HIDE);
        return;
    }
    // The pixels are there before the window shows, so it never flashes empty.
    takeWindowDamage(window);
    takePixels(window, *w,
               {0, 0, w->bounds.right - w->bounds.left, w->bounds.bottom - w->bounds.top});
    w->dirty = false;
    if (w->popup) {
        SetWindowPos(w->hwnd, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    ShowWindow(w->hwnd, SW_SHOW);
    SetForegroundWindow(w->hwnd);
}

namespace {
// Gives the desktop's window the place and size of its bounds at the present scale.
void placeOnScreen(Win32Window* w) {
    DWORD style = static_cast<DWORD>(GetWindowLongW(w->hwnd, GWL_STYLE));
    DWORD exStyle = static_cast<DWORD>(GetWindowLongW(w->hwnd, GWL_EXSTYLE));
    RECT outer = outerRect(w->bounds, style, exStyle);
    SetWindowPos(w->hwnd, nullptr, outer.left, outer.top, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
    w->dirty = true;
}
} // namespace

void backendMoveWindow(WindowId window, Rect bounds) {
    Win32Window* w = win32Window(window);
    if (!w || !w->hwnd) return;
    w->bounds = atLeastOnePixel(bounds);
    placeOnScreen(w);
}

void backendSetCaption(WindowId window, std::string_view caption) {
    Win32Window* w = win32Window(window);
    if (w && w->hwnd) SetWindowTextW(w->hwnd, wideText(caption).c_str());
}

// Raising an owner never buries its modal dialog: the dialog comes up with it.
void backendRaiseWindow(WindowId window) {
    Win32Window* w = win32Window(window);
    if (!w || !w->hwnd) return;
    SetWindowPos(w->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (!raiseLaterWindow(window)) SetForegroundWindow(w->hwnd);
}

void backendWindowChanged(WindowId window) {
    if (win.flushing) return;
    if (Win32Window* w = win32Window(window)) w->dirty = true;
}

// Every direct draw shows at once: the changed pixels go straight to the window's device.
void backendFlush() {
    win.flushing = true;
    bool painted = false;
    for (auto& [id, w] : win.windows) {
        if (!w.visible || !w.hwnd) continue;
        Rect area = takeWindowDamage(id);
        if (w.dirty) area = {0, 0, w.bounds.right - w.bounds.left, w.bounds.bottom - w.bounds.top};
        w.dirty = false;
        if (rectEmpty(area)) continue;
        area = takePixels(id, w, area);
        if (rectEmpty(area)) continue;
        if (HDC dc = GetDC(w.hwnd)) {
            paintArea(w, dc, area);
            ReleaseDC(w.hwnd, dc);
            painted = true;
        }
    }
    // A desktop that keeps window pixels in a buffer of its own (Wine's X driver does) sends
    // them to the screen when the program waits: a wait of nothing, which costs Windows nothing.
    if (painted) MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, 0);
    win.flushing = false;
}

bool backendPollInput(InputEvent& event) {
    MSG msg;
    while (win.pending.empty() && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) continue; // our own queue carries the quit
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (win.pending.empty()) return false;
    event = win.pending.front();
    win.pending.pop_front();
    return true;
}

void* win32WindowHandle(int window) {
    Win32Window* w = win32Window(window);
    return w ? w->hwnd : nullptr;
}

void* win32FirstWindowHandle() {
    for (auto& [id, w] : win.windows)
        if (w.hwnd) return w.hwnd;
    return nullptr;
}

bool win32InputPending() {
    return !win.pending.empty();
}

void backendWaitInput(std::uint32_t timeoutMs) {
    if (timeoutMs == 0 || !win.pending.empty()) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs, QS_ALLINPUT);
}

// Every window keeps its place and size in game pixels, so on the screen it grows (or shrinks)
// from its top-left corner; the shared code places it anew where that matters.
void backendSetPresentScale(int scale) {
    win.scale = scale;
    for (auto& [id, w] : win.windows)
        if (w.hwnd) {
            placeOnScreen(&w);
            InvalidateRect(w.hwnd, nullptr, FALSE);
        }
}

int win32Scale() {
    return win.scale;
}

int win32ToGame(int screen) {
    int s = win.scale;
    return screen >= 0 ? screen / s : -((-screen + s - 1) / s);
}
