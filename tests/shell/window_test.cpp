// The life of the main window: the display check, its size and place, its loop, its closing.
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "engine/puzzles.h"
#include "engine/setup.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "movie/recorder.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/menu.h"
#include "players/player_files.h"
#include "render/board.h"
#include "shell/main_window.h"
#include "shell/quorb_main.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"

namespace {
// Runs the main window from its opening to its closing on the headless desktop. Tests of the
// window alone call runMainWindow; those that need the player dialog, a second copy or a reopened
// window go through quorbMain. Steps look and act while the window lives, and the desktop's event
// log, picked over by eventsOfKind, tells afterwards what was shown or asked. Tests that loop over
// displays reset the desktop and the windows for each case, before setting the display and the
// steps.
std::vector<HeadlessEvent> eventsOfKind(const char* kind) {
    std::vector<HeadlessEvent> found;
    for (const HeadlessEvent& e : headlessEvents())
        if (e.kind == kind) found.push_back(e);
    return found;
}
} // namespace

TEST_F(ShellTest, FewColoursStopTheGameWithAWarning) {
    struct Case {
        int bits;
        bool runs;
    } cases[] = {{15, false}, {16, true}, {32, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // Also empties the event log; otherwise the warning from the 15-bit case would be counted
        // in the 16-bit one.
        resetHeadless(1000);
        resetWindows();
        setHeadlessColourDepth(c.bits);
        usePlayer("Eve");
        bool windowSeen = false;
        setSteps({[&] {
            windowSeen = mainWindow != 0 && windowExists(mainWindow);
            // The warning waits for an answer, and no main window exists to be closed, so this
            // step has to dismiss the box for the run to end.
            if (!headlessMessageBoxCaption().empty()) headlessDismissMessageBox();
        }});
        // Starts from another value, so SHELL_QUIT afterwards proves that the run set it, with or
        // without a window.
        ShellState = SHELL_REOPEN;
        EXPECT_EQ(runMainWindow(), 0);
        EXPECT_EQ(ShellState, SHELL_QUIT);
        EXPECT_EQ(windowSeen, c.runs);
        auto boxes = eventsOfKind("messagebox");
        if (c.runs) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].name, "Seascan");
            EXPECT_EQ(boxes[0].text, "Needs Higher Video Resolution\nin order to run properly.\n\n"
                                     "Please switch to 16-bit or greater\nand then try again.");
            // Nothing was loaded or saved.
            EXPECT_EQ(fileSize("Eve.ply"), -1);
        }
    }
}

TEST_F(ShellTest, SmallWorkAreasKeepTheSingleSize) {
    struct Case {
        // Doubling needs at least 870 by 680, both limits included. 869 x 738 fails on width alone
        // and 1024 x 679 on height alone.
        int width, height, scale;
    } cases[] = {{869, 738, 1}, {1024, 679, 1}, {870, 680, 2}, {1280, 1000, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        resetHeadless(1000);
        resetWindows();
        setHeadlessWorkArea({0, 0, c.width, c.height});
        writeProfile("Flo", [] { playerSettings.doubleSize = 1; });
        usePlayer("Flo");
        int scaleSeen = 0, clientWidth = 0, clientHeight = 0;
        std::string caption;
        setSteps({[&] {
            scaleSeen = headlessPresentScale();
            // The board is drawn at single size in each case; only the scale at which it is
            // presented changes.
            EXPECT_EQ(boardScale, 1);
            clientWidth = windowSurface(mainWindow).width;
            clientHeight = windowSurface(mainWindow).height;
            caption = windowText(mainWindow);
        }});
        runMainWindow();
        EXPECT_EQ(scaleSeen, c.scale);
        // Doubled, the same pixels are shown 2 x 2.
        EXPECT_EQ(clientWidth, 396);
        EXPECT_EQ(clientHeight, 396);
        EXPECT_EQ(caption, "Training: 01 - Go Ahead Make Me Red");
        // The choice is saved with the profile: a small screen loses the doubled board for good.
        readLastPlayer();
        // Reads the file back over the settings in memory, so the check below is about what was
        // saved. The profile was written with doubleSize 1, so a 0 can only come from the run.
        loadPlayer();
        EXPECT_EQ(playerSettings.doubleSize, c.scale == 2 ? 1 : 0);
    }
}

TEST_F(ShellTest, WindowIsTheBoardUnderAMenuBarInAPlainFrame) {
    usePlayer("Gil");
    WindowId created = 0;
    setSteps({[&] {
        created = mainWindow;
        EXPECT_EQ(windowClass(mainWindow), "Quorb - Trials of Tiles");
        EXPECT_EQ(findWindow("Quorb - Trials of Tiles"), mainWindow);
        EXPECT_FALSE(windowMinimised(mainWindow));
        EXPECT_TRUE(windowVisible(mainWindow));
        Rect outer = windowRect(mainWindow);
        // The frame adds a border on both sides of the 396 pixel board; the height also takes the
        // caption and the menu bar.
        EXPECT_EQ(outer.right - outer.left, 396 + 2 * FRAME_BORDER);
        EXPECT_EQ(outer.bottom - outer.top,
                  396 + 2 * FRAME_BORDER + FRAME_CAPTION + menuBarHeight(mainWindow));
        EXPECT_GT(menuBarHeight(mainWindow), 0);
    }});
    runMainWindow();
    // Without this, a step that never ran would leave created at 0 and the next check would say
    // nothing about the window.
    EXPECT_NE(created, 0);
    EXPECT_FALSE(windowExists(created));
}

TEST_F(ShellTest, WindowSitsAQuarterAcrossTheFreeWidthAndHalfwayDown) {
    struct Case {
        Rect area;
    } cases[] = {{{0, 0, 1024, 738}}, {{100, 40, 1380, 1000}}, {{20, 30, 320, 330}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area.left);
        resetHeadless(1000);
        resetWindows();
        setHeadlessWorkArea(c.area);
        usePlayer("Hal");
        Rect outer{};
        setSteps({[&] { outer = windowRect(mainWindow); }});
        runMainWindow();
        int width = outer.right - outer.left, height = outer.bottom - outer.top;
        // Free space is clamped at zero. The third area is 300 wide and 300 high, less than the
        // 396 pixel board, so dx and dy are both 0 and the window starts at 20, 30.
        int dx = std::max(0, c.area.right - c.area.left - width);
        int dy = std::max(0, c.area.bottom - c.area.top - height);
        // The share is added to the area's own corner, which the second case puts at 100, 40 and
        // not at the desktop's origin.
        EXPECT_EQ(outer.left, c.area.left + dx / 4);
        EXPECT_EQ(outer.top, c.area.top + dy / 2);
        // A window larger than the work area starts at the area's corner.
        if (c.area.right - c.area.left < width) {
            EXPECT_EQ(outer.left, 20);
            EXPECT_EQ(outer.top, 30);
        }
    }
}

TEST_F(ShellTest, SecondCopyBringsTheFirstForwardAndEnds) {
    setHeadlessOtherInstance("Quorb - Trials of Tiles");
    // Four bytes is the size the start-up sweep removes, so the file would vanish if this copy got
    // that far. No steps are set, because the run ends before any loop.
    std::ofstream("lost.ply") << "abcd";
    EXPECT_EQ(quorbMain(), 0);
    EXPECT_TRUE(dialogCalls.empty());
    auto asked = eventsOfKind("activate");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].name, "Quorb - Trials of Tiles");
    EXPECT_EQ(findWindow("Quorb - Trials of Tiles"), 0);
    // It did not sweep either: the running copy owns the folder.
    EXPECT_EQ(fileSize("lost.ply"), 4);
}

TEST_F(ShellTest, CancellingThePlayerDialogEndsTheGame) {
    playerDialogResult = 0;
    EXPECT_EQ(quorbMain(), 0);
    EXPECT_EQ(dialogCalls, std::vector<std::string>{"player"});
    // Cancelling ends the run before a record file or a window is made.
    EXPECT_EQ(fileSize("Quorb.rec"), -1);
    EXPECT_EQ(findWindow("Quorb - Trials of Tiles"), 0);
}

TEST_F(ShellTest, ClosingSavesANewPlayersProfile) {
    usePlayer("Ivy");
    // The recorder that replaces the player dialog sets no name, so with this one blank the name
    // has to come from the last-player file.
    playerName[0] = 0;
    // One empty step is enough: at the next idle pass the hook presses the close box, and the
    // closing is what saves the profile.
    setSteps({[] {}});
    EXPECT_EQ(quorbMain(), 0);
    EXPECT_EQ(dialogCalls, (std::vector<std::string>{"player", "clue 0"}));
    EXPECT_EQ(fileSize("Ivy.ply"), 556);
    // The saved profile is what the window showed: puzzle 0 of a new player.
    loadPlayer();
    EXPECT_EQ(puzzleState.puzzleIndex, 0);
    EXPECT_EQ(puzzleState.unlockedCount, 1);
    EXPECT_EQ(playerSettings.firstHelpCommand, 40007);
    EXPECT_EQ(playerSettings.boardWidth, 396);
}

TEST_F(ShellTest, ClosingDuringARecordingKeepsTheProfileAsItWas) {
    writeProfile("Jo", [] { puzzleState.clickCount = 3; });
    usePlayer("Jo");
    std::ifstream before("Jo.ply", std::ios::binary);
    // The bytes are taken before the run and hold a click count of 3. A save at closing would
    // write the 25 set below and the comparison would fail.
    std::string bytesBefore((std::istreambuf_iterator<char>(before)), {});
    setSteps({[&] {
        puzzleState.clickCount = 25;
        movieState.recording = 1;
    }});
    runMainWindow();
    // Closing has to end the recording as well as leave the profile alone.
    EXPECT_EQ(movieState.recording, 0);
    std::ifstream after("Jo.ply", std::ios::binary);
    std::string bytesAfter((std::istreambuf_iterator<char>(after)), {});
    EXPECT_EQ(bytesAfter, bytesBefore);
}

TEST_F(ShellTest, IntroComesOnceAndNotAgainInAReopenedWindow) {
    usePlayer("Kit");
    playerName[0] = 0;
    WindowId first = 0;
    setSteps({
        [&] { EXPECT_EQ(dialogCalls, std::vector<std::string>{"player"}); },
        [&] {
            EXPECT_EQ(dialogCalls, (std::vector<std::string>{"player", "clue 0"}));
            first = mainWindow;
            // What stopping a recording does: ask for a new window, then close this one.
            ShellState = SHELL_REOPEN;
            Message close;
            close.window = mainWindow;
            close.kind = MessageKind::Command;
            close.id = COMMAND_CLOSE;
            // The message is queued, so the close is handled by the window's loop after this step
            // has returned.
            postMessage(close);
        },
        [&] { EXPECT_NE(mainWindow, first); },
        [&] { headlessWait(500); },
        [&] { EXPECT_EQ(dialogCalls.size(), 2u); },
    });
    EXPECT_EQ(quorbMain(), 0);
    // Still one player dialog and one intro, though two windows were opened.
    EXPECT_EQ(dialogCalls, (std::vector<std::string>{"player", "clue 0"}));
    // The hook belongs to the desktop and not to a window, so the steps carry on in the second
    // one. This proves that it opened and lasted to the end.
    EXPECT_EQ(nextStep, steps.size());
}

TEST_F(ShellTest, MinimisedWindowDropsTimerTicksAndHoldsTheIntro) {
    writeProfile("Lu", [] {
        puzzleState.unlockedCount = PUZZLE_COUNT;
        puzzleState.puzzleIndex = finalExamIndex();
    });
    usePlayer("Lu");
    Board before{};
    // A cell is right when it holds its own tile, number i in cell i, with colour 0. The result is
    // BOARD_CELLS when no cell is wrong.
    auto firstWrongCell = [] {
        int i = 0;
        while (i < BOARD_CELLS && puzzleState.board.tiles[i] == i &&
               puzzleState.board.colours[i] == 0)
            ++i;
        return i;
    };
    int wrong = -1;
    setSteps({
        [&] { headlessMinimise(mainWindow, true); },
        [&] {
            EXPECT_EQ(minimised, 1);
            EXPECT_TRUE(dialogCalls.empty());
            EXPECT_EQ(introPending, 1);
            before = puzzleState.board;
            wrong = firstWrongCell();
            // At 1500 a tick, the wait of 5000 covers the ticks due at 1500, 3000 and 4500, and
            // the board must ignore them all.
            setTimer(mainWindow, FINAL_EXAM_TIMER, 1500);
            headlessWait(5000);
        },
        [&] {
            EXPECT_EQ(std::memcmp(&before, &puzzleState.board, sizeof before), 0)
                << "a tick changed the board while the window was minimised";
            EXPECT_TRUE(dialogCalls.empty());
            headlessMinimise(mainWindow, false);
        },
        [&] {},
        [&] {
            EXPECT_EQ(minimised, 0);
            // The intro held back earlier appears once the window is restored; the empty step
            // before this one gives it an idle pass to do so.
            EXPECT_EQ(dialogCalls,
                      std::vector<std::string>{"clue " + std::to_string(finalExamIndex())});
            // Just over one interval of 1500, so a tick falls due now that the window is back.
            headlessWait(1600);
        },
        [&] {
            // Checked before wrong is used as an index; it also makes sure the board had something
            // left to mend.
            ASSERT_LT(wrong, BOARD_CELLS);
            // The tick puts right the first wrong cell. This shows the timer was working, so the
            // still board earlier was due to the minimised window.
            EXPECT_EQ(puzzleState.board.tiles[wrong], wrong);
            EXPECT_EQ(puzzleState.board.colours[wrong], 0);
        },
    });
    runMainWindow();
    EXPECT_EQ(nextStep, steps.size());
}

TEST_F(ShellTest, ClicksCountWhenTheButtonComesUp) {
    // Puzzle 2 takes every left click.
    writeProfile("Mo", [] {
        puzzleState.unlockedCount = 2;
        puzzleState.puzzleIndex = 1;
        setupPuzzle();
    });
    usePlayer("Mo");
    int afterPress = -1, afterDouble = -1, buttonAfterRight = -1;
    setSteps({
        [&] {
            headlessMouseDown(mainWindow, {150, 150});
        },
        [&] {
            // The press has been through the loop by now, so a count of 0 means that pressing
            // alone is not a click.
            afterPress = puzzleState.clickCount;
            headlessMouseUp(mainWindow, {150, 150});
            // A second press at the same point straight after the first: both pairs must count,
            // giving 2, and not merge into one double click.
            headlessMouseDown(mainWindow, {150, 150});
            headlessMouseUp(mainWindow, {150, 150});
        },
        [&] {
            afterDouble = puzzleState.clickCount;
            // Button 2 is the right one; after it, clickState.leftButton must read 0.
            headlessClick(mainWindow, {250, 250}, 2);
        },
        [&] { buttonAfterRight = clickState.leftButton; },
    });
    runMainWindow();
    EXPECT_EQ(afterPress, 0);
    EXPECT_EQ(afterDouble, 2);
    EXPECT_EQ(buttonAfterRight, 0);
}
