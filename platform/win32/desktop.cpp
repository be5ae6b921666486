// The win32 backend's services: time, the pointer, the desktop's size and depth, one copy per
// window class, web pages and the clipboard.
#include <windows.h>
// After windows.h, which they build on.
#include <mmsystem.h>
#include <shellapi.h>

#include <cctype>
#include <string>

#include "platform/backend.h"
#include "platform/web_address.h"
#include "platform/win32/win32.h"

namespace {

std::string utf8Of(const wchar_t* text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}
// The game waits 5, 10, 30 and 50 ms between the frames of its effects; at the desktop's usual
// 15.6 ms tick those waits would all round up, and the rings would run up to three times too
// slowly. The finer tick lasts as long as the process.
struct FineTimer {
    bool fine = timeBeginPeriod(1) == TIMERR_NOERROR;
    FineTimer() = default;
    FineTimer(const FineTimer&) = delete;
    FineTimer& operator=(const FineTimer&) = delete;
    ~FineTimer() {
        if (fine) timeEndPeriod(1);
    }
};
FineTimer fineTimer;
} // namespace

unsigned win32ActivateMessage() {
    static UINT message = RegisterWindowMessageW(L"QuorbComeForward");
    return message;
}

std::uint32_t backendTickCount() {
    return GetTickCount();
}

void backendSleep(std::uint32_t ms) {
    Sleep(ms);
}

void backendSleepUntilInput(std::uint32_t ms) {
    if (!win32InputPending()) MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT);
}

SystemTime backendSystemTime() {
    SYSTEMTIME now;
    GetSystemTime(&now);
    SystemTime t;
    t.year = now.wYear;
    t.month = now.wMonth;
    t.dayOfWeek = now.wDayOfWeek;
    t.day = now.wDay;
    t.hour = now.wHour;
    t.minute = now.wMinute;
    t.second = now.wSecond;
    t.milliseconds = now.wMilliseconds;
    return t;
}

Point backendCursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

void backendSetCursorPos(Point screen) {
    SetCursorPos(screen.x, screen.y);
}

Rect backendWorkArea() {
    RECT r{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return {0, 0, 1024, 738};
    return {r.left, r.top, r.right, r.bottom};
}

int backendColourDepth() {
    HDC screen = GetDC(nullptr);
    if (!screen) return 32;
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits > 0 ? bits : 32;
}

// A Windows program always has its desktop.
bool backendDisplayUsable(std::string& problem) {
    problem.clear();
    return true;
}

// Another copy owns the class when a window of it exists: that window comes forward, restored,
// and is told so. Otherwise the class is ours from now on.
bool backendActivateOtherInstance(std::string_view className) {
    std::wstring name = wideText(className);
    if (HWND other = FindWindowW(name.c_str(), nullptr)) {
        SetForegroundWindow(other);
        ShowWindow(other, SW_SHOWNORMAL);
        if (win32ActivateMessage()) PostMessageW(other, win32ActivateMessage(), 0, 0);
        return true;
    }
    win32ClaimClass(className);
    return false;
}

bool backendOpenUrl(std::string_view url) {
    std::string address = webAddressToOpen(url);
    if (address.empty()) return false;
    HINSTANCE done =
        ShellExecuteW(nullptr, L"open", wideText(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(done) > 32; // smaller values are the ways it failed
}

std::string backendClipboardText() {
    if (!OpenClipboard(nullptr)) return {};
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = utf8Of(wide);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}
