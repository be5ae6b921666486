// The win32 backend's windows as the desktop sees them: the main window has a minimise box and
// no maximise box; a dialog is a pop-up owned by its window, with neither box and no task-bar
// button of its own, and it goes out of sight with its owner when that is minimised.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/win32/win32.h"

#include <windows.h>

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
