// Every puzzle can be solved from its start position, as a player would: all but the Final Exam
// by clicks through handleClick (at cell centres, or, in puzzle 20, on black pixels found on the
// drawn board), the Final Exam by letting its timer run. For each puzzle and several clock seeds.
// The strategies are in strategies.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/board_paint.h"
#include "engine/board_window.h"
#include "engine/click.h"
#include "engine/setup.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "render/board.h"
#include "resources/game_resources.h"
#include "tests/solve/strategies.h"

namespace {

// ---- the main window, as the game's message loop serves it ----

// The idle moment between two clicks: a pending repaint is done.
void showPendingPaint() {
    if (paintPending(mainWindow)) paintBoardWindow(mainWindow);
}

void clickBoard(int x, int y, bool left) {
    showPendingPaint();
    clickState.leftButton = left ? 1 : 0;
    handleClick(x, y);
}

// The clock readings a new player's seeding takes, spread over its range.
const std::uint32_t SEED_TICKS[] = {0, 1, 4321, 19999, 123456, 7777777};

struct SolveCase {
    int puzzle;
    std::uint32_t tick;
};

// The game draws the board into the main window with its tile sheet and surfaces, as the shell
// sets them up; puzzle 20 reads the drawn pixels back.
void setUpDrawnBoard() {
    registerGameResources();
    if (mainWindow != 0 && windowExists(mainWindow)) destroyWindow(mainWindow);
    boardScale = 1;
    boardTop = 0;
    int width = 0, height = 0;
    setupBoardGeometry(width, height);
    mainWindow =
        createWindow("Quorb - Trials of Tiles", "Quorb - Trials of Tiles (4.0)", width, height);
    setWindowProc(mainWindow, boardWindowProc);
    solveHooks = {clickBoard, showPendingPaint};
    showWindow(mainWindow, true);
    loadTileSheet();
    createBoardSurfaces();
    // A solve's dialogs are closed as soon as they wait for the player, as Esc would.
    setHeadlessIdle([] {
        if (WindowId d = activeDialog()) headlessKey(KEY_ESCAPE, 0, d);
    });
}

class BoardWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { setUpDrawnBoard(); }
};

class Solvable : public BoardWindow, public ::testing::WithParamInterface<SolveCase> {};

TEST_P(Solvable, FromItsStartByClicksAlone) {
    const SolveCase c = GetParam();
    setHeadlessTick(c.tick);
    newPuzzleState();
    // Chosen as the Puzzles menu does.
    introPending = 1;
    puzzleState.clickCount = 0;
    puzzleState.puzzleIndex = c.puzzle;
    setupPuzzle();
    Play play;
    play.index = c.puzzle;
    // A scramble may, very rarely, land on the goal; there is nothing to play then.
    play.done = goalReached(boardNow());
    if (!play.done) solvePuzzle(play);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_TRUE(play.done) << "puzzle " << c.puzzle << " not solved in " << play.clicks
                           << " clicks";
    if (puzzleState.puzzleIndex == c.puzzle && puzzleState.solved[c.puzzle] == 0) {
        EXPECT_TRUE(goalReached(boardNow()));
    } else {
        EXPECT_EQ(puzzleState.solved[c.puzzle], 1);
    }
}

// The puzzles that start over on a wrong click: provoke a restart first, then solve what it
// laid out. Puzzle 9's strategy must then also step round its next restart counts.
struct RestartCase {
    int puzzle;
    const char* name;
    void (*provoke)(Play&);
};

void clickOutOfOrder(Play& play) {
    play.click({15, true});
}

void clickTileFifteen(Play& play) {
    play.click({cellOfTile(boardNow(), 15), true});
}

void clickTheFace(Play& play) {
    play.click({cellOfTile(boardNow(), FACE_TILE), true});
}

void clickOnCountEighteen(Play& play) {
    while (puzzleState.clickCount < 18)
        play.click({cellOfTile(boardNow(), FACE_TILE), false});
    int face = cellOfTile(boardNow(), FACE_TILE);
    play.click({face == 0 ? 1 : 0, true});
    // Close enough to count 37 that the solve has to step round it.
    while (puzzleState.clickCount < 30)
        play.click({cellOfTile(boardNow(), FACE_TILE), false});
}

const RestartCase RESTART_CASES[] = {
    {2, "OrderInTheCourt", clickOutOfOrder},
    {3, "IBeforeE", clickTileFifteen},
    {8, "HappyGuy", clickTheFace},
    {9, "HappyAndEfficientGuy", clickOnCountEighteen},
};

class SolvableAfterRestart : public BoardWindow {};

TEST_F(SolvableAfterRestart, EveryRestartingPuzzle) {
    for (const RestartCase& r : RESTART_CASES) {
        for (std::uint32_t tick : SEED_TICKS) {
            SCOPED_TRACE(std::string(r.name) + " tick " + std::to_string(tick));
            setHeadlessTick(tick);
            newPuzzleState();
            puzzleState.clickCount = 0;
            puzzleState.puzzleIndex = r.puzzle;
            setupPuzzle();
            Play play;
            play.index = r.puzzle;
            Cells before = boardNow();
            r.provoke(play);
            ASSERT_FALSE(play.done);
            Cells after = boardNow();
            EXPECT_TRUE(after.tiles != before.tiles || after.colours != before.colours)
                << "the provoking click did not start the puzzle over";
            // A restart keeps counting; rule 9 counts its restarting click twice.
            EXPECT_EQ(puzzleState.clickCount, play.clicks + (r.puzzle == 9 ? 1 : 0));
            const int countBefore = puzzleState.clickCount;
            const int clicksBefore = play.clicks;
            solvePuzzle(play);
            if (HasFatalFailure()) return;
            EXPECT_TRUE(play.done) << "not solved in " << play.clicks << " clicks";
            if (r.puzzle == 9) {
                EXPECT_GT(countBefore + play.clicks - clicksBefore, 37) << "count 37 never came up";
            }
        }
    }
}

// What the solves of a whole game opened, counted by the fanfares heard until then.
struct GameSeen {
    int clues = 0;
    std::size_t tadasAtLastClue = 0;
    int rewards = 0;
    std::size_t tadasAtReward = 0;
    std::string rewardText;
} gameSeen;

std::size_t tadasSoFar() {
    std::size_t n = 0;
    for (const HeadlessEvent& e : headlessEvents())
        n += e.kind == "sound" && e.name == "IDS_TADA";
    return n;
}

class NewPlayer : public BoardWindow {
  protected:
    void SetUp() override {
        saved = solvingDialogs;
        gameSeen = GameSeen{};
        solvingDialogs.showClueDialog = [] {
            ++gameSeen.clues;
            gameSeen.tadasAtLastClue = tadasSoFar();
        };
        solvingDialogs.showRewardDialog = [](std::string_view text) {
            ++gameSeen.rewards;
            gameSeen.tadasAtReward = tadasSoFar();
            gameSeen.rewardText = text;
        };
    }
    void TearDown() override { solvingDialogs = saved; }
    SolvingDialogs saved{};
};

TEST_F(NewPlayer, SolvesEveryPuzzleInOrderAndSeesTheEndingOnce) {
    setHeadlessTick(4321);
    newPuzzleState();
    clearHeadlessEvents();
    for (int k = 0; k < PUZZLE_COUNT; ++k) {
        SCOPED_TRACE("puzzle " + std::to_string(k));
        ASSERT_EQ(puzzleState.puzzleIndex, k);
        // Each solve of the newest puzzle opens the next; spending 30 clicks may open it early.
        ASSERT_GE(puzzleState.unlockedCount, k + 1);
        ASSERT_LE(puzzleState.unlockedCount, std::min(k + 2, PUZZLE_COUNT));
        EXPECT_EQ(gameSeen.rewards, 0);
        Play play;
        play.index = k;
        play.done = goalReached(boardNow());
        if (!play.done) solvePuzzle(play);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(play.done) << "not solved in " << play.clicks << " clicks";
        // A scramble that lands on the goal is solved by its first valid click, which the
        // strategies do not make; make one.
        if (puzzleState.puzzleIndex == k) {
            ASSERT_FALSE(isFinalExam(k)) << "the Final Exam is never left on the goal";
            Play finish = play;
            finish.done = false;
            solveByLooking(finish);
        }
        EXPECT_EQ(puzzleState.solved[k], 1);
        EXPECT_EQ(puzzleState.unlockedCount, std::min(k + 2, PUZZLE_COUNT));
        EXPECT_EQ(gameSeen.clues, k + 1);
    }
    // From the Final Exam play wraps round to puzzle 1, whose intro is due.
    EXPECT_EQ(puzzleState.puzzleIndex, 1);
    EXPECT_EQ(introPending, 1);
    EXPECT_EQ(puzzleState.allSolved, 1);
    for (int k = 0; k < PUZZLE_COUNT; ++k)
        EXPECT_EQ(puzzleState.solved[k], 1) << k;
    // The ending: five fanfares between the last congratulation and the reward.
    EXPECT_EQ(gameSeen.rewards, 1);
    EXPECT_EQ(gameSeen.tadasAtReward - gameSeen.tadasAtLastClue, 5u);
    EXPECT_EQ(gameSeen.rewardText, endingRewardText());
    EXPECT_EQ(tadasSoFar(), static_cast<std::size_t>(PUZZLE_COUNT) + 5u);

    // Solving again celebrates and moves on, but the ending does not come back.
    Play again;
    again.index = 1;
    again.again = true;
    solvePuzzle(again);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(again.done);
    EXPECT_EQ(puzzleState.puzzleIndex, 2);
    EXPECT_EQ(gameSeen.rewards, 1);
    EXPECT_EQ(tadasSoFar(), static_cast<std::size_t>(PUZZLE_COUNT) + 5u + 1u);
}

std::vector<SolveCase> allCases() {
    std::vector<SolveCase> cases;
    for (int puzzle = 0; puzzle < PUZZLE_COUNT; ++puzzle) {
        for (std::uint32_t tick : SEED_TICKS)
            cases.push_back({puzzle, tick});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPuzzle, Solvable, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<SolveCase>& info) {
                             return "Puzzle" + std::to_string(info.param.puzzle) + "Tick" +
                                    std::to_string(info.param.tick);
                         });

} // namespace
