// The win32 backend's windows as the desktop sees them: the main window has a minimise box and
// no maximise box; a dialog is a pop-up owned by its window, with neither box and no task-bar
// button of its own, and it goes out of sight with its owner when that is minimised.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/win32/win32.h"

#include <windows.h>

#include <string>

namespace {
void pump() {
    for (int i = 0; i < 20; ++i) {
        InputEvent e;
        while (backendPollInput(e)) {
        }
        Sleep(10);
    }
}

HWND handle(WindowId id) {
    return static_cast<HWND>(win32WindowHandle(id));
}

TEST(Win32Windows, ADialogIsAnOwnedPopupThatGoesWithItsOwner) {
    constexpr WindowId MAIN = 1, DIALOG = 2;
    backendCreateWindow(MAIN, WindowKind::Main, 0, "Main", {100, 100, 300, 260});
    backendCreateWindow(DIALOG, WindowKind::Dialog, MAIN, "Dialog", {150, 150, 250, 210});
    backendShowWindow(MAIN, true);
    backendShowWindow(DIALOG, true);
    pump();
    HWND main = handle(MAIN), dialog = handle(DIALOG);
    // Without a display (the headless runs under Wine) there are no windows to look at; the
    // frame-capture test runs this again on its X server.
    if (!main || !dialog) GTEST_SKIP() << "no desktop to make windows on";

    LONG mainStyle = GetWindowLongW(main, GWL_STYLE);
    EXPECT_TRUE(mainStyle & WS_MINIMIZEBOX);
    EXPECT_FALSE(mainStyle & (WS_MAXIMIZEBOX | WS_THICKFRAME)) << "the main window's size is fixed";
    LONG dialogStyle = GetWindowLongW(dialog, GWL_STYLE);
    EXPECT_FALSE(dialogStyle & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(dialogStyle & WS_CAPTION);
    EXPECT_TRUE(dialogStyle & WS_SYSMENU);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), main);
    EXPECT_FALSE(GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW)
        << "an owned window without this has no task-bar button";

    // The owner's minimise box, as the player uses it.
    SendMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    pump();
    EXPECT_TRUE(IsIconic(main));
    EXPECT_FALSE(IsWindowVisible(dialog)) << "the dialog stays on the desktop without its owner";
    SendMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
    pump();
    EXPECT_TRUE(IsWindowVisible(dialog));

    backendDestroyWindow(DIALOG);
    backendDestroyWindow(MAIN);
}
} // namespace

// One copy per folder of files: the same folder, however it is spelled (letter case, a short
// name, a detour through a subfolder), is held by the first copy; another folder is not.
TEST(Win32Instance, OneCopyPerFolderHoweverItIsSpelled) {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    std::wstring base =
        std::wstring(temp) + L"quorb-instance-" + std::to_wstring(GetCurrentProcessId());
    std::wstring folder = base + L"\\Players With A Long Name";
    std::wstring other = base + L"\\Other Players";
    CreateDirectoryW(base.c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    CreateDirectoryW((folder + L"\\sub").c_str(), nullptr);
    CreateDirectoryW(other.c_str(), nullptr);
    wchar_t before[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, before);
    auto heldFrom = [](const std::wstring& where) {
        EXPECT_TRUE(SetCurrentDirectoryW(where.c_str()));
        return backendActivateOtherInstance("QuorbInstanceTest");
    };

    EXPECT_FALSE(heldFrom(folder)) << "the first copy runs";
    EXPECT_FALSE(heldFrom(other)) << "a copy in another folder runs";
    std::wstring capitals = folder;
    CharUpperBuffW(capitals.data(), static_cast<DWORD>(capitals.size()));
    wchar_t shortName[MAX_PATH];
    DWORD shortLength = GetShortPathNameW(folder.c_str(), shortName, MAX_PATH);
    struct Spelling {
        const char* what;
        std::wstring path;
    };
    const Spelling spellings[] = {{"as made", folder},
                                  {"in capitals", capitals},
                                  {"through a subfolder", folder + L"\\sub\\.."},
                                  {"by its short name", shortLength > 0 && shortLength < MAX_PATH
                                                            ? std::wstring(shortName)
                                                            : folder}};
    for (const Spelling& s : spellings) {
        SCOPED_TRACE(s.what);
        EXPECT_TRUE(heldFrom(s.path)) << "a second copy of the same folder steps aside";
    }
    SetCurrentDirectoryW(before);
    RemoveDirectoryW((folder + L"\\sub").c_str());
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(other.c_str());
    RemoveDirectoryW(base.c_str());
}
