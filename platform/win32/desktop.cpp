// The win32 backend's services: time, the pointer, the desktop's size and depth, one copy per
// window class and folder of files, web pages and the clipboard.
#include <windows.h>
// After windows.h, which they build on.
#include <mmsystem.h>
#include <shellapi.h>

#include <cctype>
#include <cstring>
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
    return {win32ToGame(p.x), win32ToGame(p.y)};
}

void backendSetCursorPos(Point screen) {
    // The middle of the game pixel's block, which maps back to the same game pixel.
    int s = win32Scale();
    SetCursorPos(screen.x * s + s / 2, screen.y * s + s / 2);
}

Rect backendWorkArea() {
    RECT r{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) r = {0, 0, 1024, 738};
    // The game pixels wholly inside it.
    int s = win32Scale();
    return {(r.left + s - 1) / s, (r.top + s - 1) / s, r.right / s, r.bottom / s};
}

int backendColourDepth() {
    HDC screen = GetDC(nullptr);
    if (!screen) return 32;
    int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits > 0 ? bits : 32;
}

// The desktop's logical dots per inch: 96 at 100 %, 192 at 200 %.
int backendDotsPerInch() {
    HDC screen = GetDC(nullptr);
    if (!screen) return 96;
    int dots = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dots > 0 ? dots : 96;
}

// Windows players set their scaling in steps and expect a program shown doubled at 200 %.
int backendDoublingDotsPerInch() {
    return 192;
}
bool backendChoosesPresentScale() {
    return false;
}

// A program started from Explorer has no console: the box is all the player sees.
void backendTellStartProblem(std::string_view text) {
    MessageBoxW(nullptr, wideText(text).c_str(), L"Quorb", MB_OK | MB_ICONERROR);
}

// A Windows program always has its desktop.
bool backendDisplayUsable(std::string& problem) {
    problem.clear();
    return true;
}

namespace {
// The working folder's full path in one spelling: short names spelled out and in capitals, as
// Windows matches names in any letter case, so every way of naming the folder gives one key.
std::string workingFolderKey() {
    wchar_t full[MAX_PATH * 4];
    DWORD n = GetFullPathNameW(L".", MAX_PATH * 4, full, nullptr);
    if (n == 0 || n >= MAX_PATH * 4) return {};
    wchar_t spelled[MAX_PATH * 4];
    DWORD m = GetLongPathNameW(full, spelled, MAX_PATH * 4);
    wchar_t* path = m > 0 && m < MAX_PATH * 4 ? spelled : full;
    CharUpperBuffW(path, static_cast<DWORD>(wcslen(path)));
    return utf8Of(path);
}

// Held for the life of the process; the system lets go of it however the process ends.
HANDLE instanceMutex = nullptr;
} // namespace

// One copy per window class and folder of files: the first copy makes a mutex in this session's
// own namespace, named after the class and the folder, and a hidden window of the class with the
// same name as its title. A second copy finds the mutex there, brings that window's copy forward
// and steps aside. A copy in another folder has another name and runs. A name another user holds
// is one we may not open: it is theirs, and the game runs.
bool backendActivateOtherInstance(std::string_view className) {
    std::string name = instanceName(className, workingFolderKey());
    HANDLE mutex = CreateMutexW(nullptr, FALSE, wideText("Local\\" + name).c_str());
    if (mutex && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        std::wstring wideClass = wideText(className);
        if (HWND other = FindWindowW(wideClass.c_str(), wideText(name).c_str())) {
            SetForegroundWindow(other);
            ShowWindow(other, SW_SHOWNORMAL);
            if (win32ActivateMessage()) PostMessageW(other, win32ActivateMessage(), 0, 0);
        }
        return true;
    }
    if (mutex && !instanceMutex) instanceMutex = mutex;
    win32ClaimClass(className, name);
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

namespace {
// A movable block of the clipboard's, holding size bytes; null when there is no memory.
HGLOBAL clipboardBlock(const void* bytes, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    void* to = GlobalLock(block);
    if (!to) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(to, bytes, size);
    GlobalUnlock(block);
    return block;
}
} // namespace

// Both as Unicode and as the system's code page (CF_TEXT), lines ending in CR LF as Windows
// programs expect.
void backendSetClipboardText(std::string_view utf8) {
    std::string crlf;
    for (char c : utf8) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::wstring wide = wideText(crlf);
    int ansiSize = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string ansi(ansiSize > 0 ? static_cast<std::size_t>(ansiSize) : 1, '\0');
    if (ansiSize > 0)
        WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, ansi.data(), ansiSize, nullptr, nullptr);
    // A clipboard opened without a window of ours takes no data after it is emptied.
    if (!OpenClipboard(static_cast<HWND>(win32FirstWindowHandle()))) return;
    EmptyClipboard();
    if (HGLOBAL w = clipboardBlock(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)))
        if (!SetClipboardData(CF_UNICODETEXT, w)) GlobalFree(w);
    if (HGLOBAL a = clipboardBlock(ansi.data(), ansi.size()))
        if (!SetClipboardData(CF_TEXT, a)) GlobalFree(a);
    CloseClipboard();
}

// Every keyboard here is always there.
void backendTextFocus(bool) {}
