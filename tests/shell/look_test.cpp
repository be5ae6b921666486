// Pictures of the main window to look at by eye: run with QUORB_SHOT_DIR naming a folder.
#include <cstdlib>

#include "engine/setup.h"
#include "engine/state.h"
#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/keys.h"
#include "shell/main_window.h"
#include "tests/shell/shell_fixture.h"

// Loads a prepared profile, runs the main window, and keeps three pictures: the window alone, then
// the desktop with each popup open. Keys and pictures sit in separate steps, one to an idle pass,
// so the message loop runs between a key and the picture of its effect.
TEST_F(ShellTest, PicturesOfTheMainWindow) {
    const char* dir = std::getenv("QUORB_SHOT_DIR");
    if (!dir || !dir[0]) GTEST_SKIP() << "set QUORB_SHOT_DIR to keep pictures of the main window";
    std::string folder = dir;
    writeProfile("Pat", [] {
        puzzleState.unlockedCount = 19;
        // Nineteen open puzzles are indexes 0 to 18, and 0 to 16 are solved, so the menu picture
        // holds ticked, open and grey items together.
        for (int i = 0; i < 17; ++i)
            puzzleState.solved[i] = 1;
        puzzleState.puzzleIndex = 18;
        setupPuzzle();
    });
    usePlayer("Pat");
    // Each save is called before it is joined with this flag, so one failure is remembered while
    // the later pictures are still tried.
    bool saved = true;
    setSteps({
        [&] {},
        [&] { saved = saveWindowPng(mainWindow, folder + "/main-ring-puzzle.png") && saved; },
        [&] {
            headlessKey(KEY_F10, 0, mainWindow);
            headlessKey(KEY_DOWN, 0, mainWindow);
        },
        [&] { saved = saveDesktopPng(folder + "/main-puzzles-menu.png") && saved; },
        [&] {
            headlessKey(KEY_ESCAPE, 0, mainWindow);
            headlessKey(KEY_RIGHT, 0, mainWindow);
            headlessKey(KEY_DOWN, 0, mainWindow);
        },
        [&] { saved = saveDesktopPng(folder + "/main-help-menu.png") && saved; },
        [&] {
            headlessKey(KEY_ESCAPE, 0, mainWindow);
            headlessKey(KEY_ESCAPE, 0, mainWindow);
        },
    });
    runMainWindow();
    EXPECT_TRUE(saved);
}
