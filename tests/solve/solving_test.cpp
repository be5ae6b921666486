// A solve: the celebration, the clue dialog, moving on, the ending and the Final Exam's timer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/constants.h"
#include "engine/puzzles.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "render/board.h"
#include "render/render_log.h"
#include "tests/render/support/board_fixture.h"

namespace {

// What the clue dialog saw when the solve opened it.
struct ClueSeen {
    int calls = 0;
    int justSolved = -1;
    int puzzleIndex = -1;
    bool timerRunning = false;
    std::size_t soundsBefore = 0;
} clueSeen;
std::uint32_t reseedInClue = 0; // when set, the clue dialog reseeds the generator

// The modal windows the solves asked for, in order: "clue", "reward: <text>", "missed".
std::vector<std::string> solvingDialogCalls;

// The puzzles are named from the table, so the cases hold when a puzzle is added.
const int FINAL = finalExamIndex();
const int ALL = PUZZLE_COUNT;

void recordClue() {
    ++clueSeen.calls;
    clueSeen.justSolved = puzzleState.justSolved;
    clueSeen.puzzleIndex = puzzleState.puzzleIndex;
    clueSeen.timerRunning = timerActive(mainWindow, FINAL_EXAM_TIMER);
    clueSeen.soundsBefore = headlessEvents().size();
    solvingDialogCalls.emplace_back("clue");
    if (reseedInClue) seedPuzzleRandom(reseedInClue);
}

class Solving : public ::testing::Test {
  protected:
    void SetUp() override {
        resetBoardForTest(1);
        clueSeen = ClueSeen{};
        reseedInClue = 0;
        keptDialogs = solvingDialogs;
        solvingDialogs.showClueDialog = recordClue;
        solvingDialogs.showRewardDialog = [](std::string_view text) {
            solvingDialogCalls.push_back("reward: " + std::string(text));
        };
        solvingDialogs.showMissedPuzzlesMessage = [] { solvingDialogCalls.emplace_back("missed"); };
        solvingDialogCalls.clear();
        clearHeadlessEvents();
    }
    void TearDown() override { solvingDialogs = keptDialogs; }
    SolvingDialogs keptDialogs{};

    // A solved board in puzzle p with puzzles 0..unlocked-1 open.
    static void solvedBoardIn(int p, int unlocked) {
        puzzleState.puzzleIndex = p;
        puzzleState.unlockedCount = unlocked;
        puzzleState.clickCount = 17;
        for (int i = 0; i < BOARD_CELLS; ++i) {
            puzzleState.board.tiles[i] = i;
            puzzleState.board.colours[i] = 0;
        }
    }
    static void solveAllBut(int p) {
        for (int i = 0; i < PUZZLE_COUNT; ++i)
            puzzleState.solved[i] = i == p ? 0 : 1;
    }
    static int tadas() {
        int n = 0;
        for (const HeadlessEvent& e : headlessEvents())
            n += e.kind == "sound" && e.name == "IDS_TADA";
        return n;
    }
};

TEST_F(Solving, UnsolvedBoardChangesNothing) {
    solvedBoardIn(3, 4);
    puzzleState.board.colours[9] = 1; // home tile, but not red
    checkSolved();
    puzzleState.board.colours[9] = 0;
    std::swap(puzzleState.board.tiles[2], puzzleState.board.tiles[3]);
    checkSolved();
    EXPECT_EQ(puzzleState.puzzleIndex, 3);
    EXPECT_EQ(puzzleState.solved[3], 0);
    EXPECT_TRUE(drawCellCalls.empty());
    EXPECT_TRUE(headlessEvents().empty());
    EXPECT_EQ(tickCount(), 0u);
}

TEST_F(Solving, EachPuzzleCelebratesWithItsFace) {
    struct Case {
        int index, sheetX, sheetY;
    };
    const Case cases[] = {
        {0, 396, 0},   {4, 396, 0},   {5, 396, 297}, {6, 396, 99}, {7, 396, 198},
        {8, 396, 297}, {18, 396, 99}, {19, 495, 0},  {20, 495, 0}, {FINAL, 495, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "puzzle " << c.index);
        resetBoardForTest(1);
        solvedBoardIn(c.index, ALL);
        checkSolved();
        // The zoom's picture stays in the scratch: setting up the next puzzle draws nothing.
        EXPECT_TRUE(sameRegion(CellScratch, 0, 0, TileSheet, c.sheetX, c.sheetY, 99, 99));
        ASSERT_EQ(effectCalls.size(), 1u);
        EXPECT_EQ(effectCalls[0].kind, 5);
        EXPECT_EQ(effectCalls[0].first, 30);
        bool sage = c.index > 18;
        EXPECT_EQ(effectCalls[0].second, sage ? 10 : 1500);
        // 28 frames of 30 ms and the hold; the sage's large portrait then holds for 4 seconds.
        EXPECT_EQ(tickCount(), sage ? 28u * 30 + 10 + 4000 : 28u * 30 + 1500);
        if (sage) {
            const Surface& window = windowSurface(mainWindow);
            for (int t : {0, 100, 296})
                EXPECT_EQ(pixelAt(window, 50 + t, 50 + t),
                          pixelAt(TileSheet, 495 + t * 198 / 297, 99 + t * 198 / 297))
                    << t;
        }
    }
}

TEST_F(Solving, SolvedBoardIsShownThenFanfareThenCommentary) {
    solvedBoardIn(2, 3);
    checkSolved();
    ASSERT_EQ(drawCellCalls.size(), 17u);
    for (int i = 0; i < BOARD_CELLS; ++i)
        EXPECT_EQ(drawCellCalls[i].position, i);
    EXPECT_EQ(drawCellCalls[16].position, FACE_TILE);
    ASSERT_EQ(headlessEvents().size(), 1u);
    EXPECT_EQ(headlessEvents()[0].name, "IDS_TADA");
    EXPECT_EQ(clueSeen.calls, 1);
    EXPECT_EQ(clueSeen.soundsBefore, 1u);
    EXPECT_EQ(clueSeen.justSolved, 1);
    EXPECT_EQ(clueSeen.puzzleIndex, 2);
    EXPECT_EQ(puzzleState.justSolved, 0); // the next puzzle's setup clears it
    EXPECT_EQ(introPending, 1);
    EXPECT_EQ(solvingDialogCalls, std::vector<std::string>{"clue"});
}

TEST_F(Solving, PlayMovesOnAndTheNewestSolveOpensTheNext) {
    struct Case {
        int index, unlocked, nextIndex, unlockedAfter;
    };
    const Case cases[] = {
        {0, 1, 1, 2},   // the newest puzzle: the next one opens
        {4, 5, 5, 6},   // Training done, the Labratory begins
        {3, 10, 4, 10}, // an older puzzle: nothing new opens, play still moves on
        {FINAL - 1, FINAL, FINAL, FINAL + 1},
        {FINAL, ALL, 1, ALL}, // after the Final Exam play goes round to puzzle 1, not 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "puzzle " << c.index);
        resetBoardForTest(1);
        solvedBoardIn(c.index, c.unlocked);
        checkSolved();
        EXPECT_EQ(puzzleState.solved[c.index], 1);
        EXPECT_EQ(puzzleState.puzzleIndex, c.nextIndex);
        EXPECT_EQ(puzzleState.unlockedCount, c.unlockedAfter);
        EXPECT_EQ(puzzleState.clickCount, 0);
        EXPECT_EQ(puzzleState.allSolved, 0);
        EXPECT_TRUE(menuItemState(mainWindow, COMMAND_PUZZLE_FIRST + c.index).checked);
        EXPECT_TRUE(menuItemState(mainWindow, COMMAND_PUZZLE_FIRST + c.nextIndex).exists);
        EXPECT_TRUE(menuItemState(mainWindow, COMMAND_PUZZLE_FIRST + c.nextIndex).enabled);
        EXPECT_TRUE(erasePending(mainWindow));
    }
}

TEST_F(Solving, EndingPlaysOnceWhenTheLastPuzzleIsSolved) {
    // The last unsolved puzzle is a ring puzzle with its ring wait still set: the ending must
    // not wait between rings.
    solvedBoardIn(7, ALL);
    solveAllBut(7);
    puzzleState.ringStyle = 1;
    puzzleState.ringDelay = 1;
    reseedInClue = 4242;
    std::vector<std::size_t> tadaAtDraw;
    setHeadlessEventSink([&](const HeadlessEvent& e) {
        if (e.name == "IDS_TADA") tadaAtDraw.push_back(drawCellCalls.size());
    });
    checkSolved();
    setHeadlessEventSink(nullptr);

    EXPECT_EQ(puzzleState.allSolved, 1);
    EXPECT_EQ(tickCount(), 28u * 30 + 1500 + 200 * 10);
    // Colour, then tile, then cell, 16 times a pass, 200 passes; only the screen changes.
    seedPuzzleRandom(4242);
    ASSERT_EQ(drawCellCalls.size(), 17u + 200 * 16);
    for (std::size_t n = 17; n < drawCellCalls.size(); ++n) {
        int colour = puzzleRandom() % 5;
        int tile = puzzleRandom() % 16;
        int cell = puzzleRandom() % 16;
        ASSERT_EQ(drawCellCalls[n].colour, colour) << n;
        ASSERT_EQ(drawCellCalls[n].tile, tile) << n;
        ASSERT_EQ(drawCellCalls[n].position, cell) << n;
    }
    // The solve's fanfare, then one after the draws of passes 29, 69, 109, 149 and 189.
    std::vector<std::size_t> expected{16};
    for (int pass : {29, 69, 109, 149, 189})
        expected.push_back(17 + 16 * (pass + 1));
    EXPECT_EQ(tadaAtDraw, expected);
    EXPECT_EQ(solvingDialogCalls, (std::vector<std::string>{"clue", "reward: your name listed at " +
                                                                        std::string(VENDOR_HOST)}));
    EXPECT_EQ(puzzleState.puzzleIndex, 8);

    // Solving again celebrates and moves on, but the ending is over for this player.
    drawCellCalls.clear();
    solvingDialogCalls.clear();
    clearHeadlessEvents();
    solvedBoardIn(8, ALL);
    checkSolved();
    EXPECT_EQ(drawCellCalls.size(), 17u);
    EXPECT_EQ(tadas(), 1);
    EXPECT_EQ(solvingDialogCalls, std::vector<std::string>{"clue"});
}

TEST_F(Solving, EndingFollowsWhicheverPuzzleIsSolvedLast) {
    for (int last : {0, 13, FINAL}) {
        SCOPED_TRACE(testing::Message() << "last " << last);
        resetBoardForTest(1);
        solvingDialogCalls.clear();
        solvedBoardIn(last, ALL);
        solveAllBut(last);
        checkSolved();
        EXPECT_EQ(puzzleState.allSolved, 1);
        EXPECT_EQ(tadas(), 6);
        ASSERT_EQ(solvingDialogCalls.size(), 2u);
        EXPECT_EQ(solvingDialogCalls[1].rfind("reward: ", 0), 0u);
    }
}

TEST_F(Solving, MissedPuzzlesAreNamedOnlyAfterTheFinalExam) {
    struct Case {
        int index;
        std::vector<std::string> dialogs;
    };
    const Case cases[] = {
        {FINAL, {"clue", "missed"}},
        {FINAL - 1, {"clue"}},
        {0, {"clue"}},
    };
    for (const Case& c : cases) {
        resetBoardForTest(1);
        solvingDialogCalls.clear();
        solvedBoardIn(c.index, ALL);
        solveAllBut(c.index);
        puzzleState.solved[11] = 0; // one more still open
        checkSolved();
        EXPECT_EQ(solvingDialogCalls, c.dialogs) << c.index;
        EXPECT_EQ(puzzleState.allSolved, 0) << c.index;
    }
}

TEST_F(Solving, FinalExamTimerStopsAfterItsCommentary) {
    solvedBoardIn(FINAL, ALL);
    setTimer(mainWindow, FINAL_EXAM_TIMER, 20000);
    checkSolved();
    EXPECT_TRUE(clueSeen.timerRunning);
    EXPECT_FALSE(timerActive(mainWindow, FINAL_EXAM_TIMER));
}

class FinalExamTick : public Solving {
  protected:
    void SetUp() override {
        Solving::SetUp();
        solvedBoardIn(FINAL, ALL);
        setTimer(mainWindow, FINAL_EXAM_TIMER, 60000);
        validateWindow(mainWindow);
    }
};

TEST_F(FinalExamTick, PutsTheFirstWrongCellRightAndRearms) {
    struct Case {
        int wrongCell;
        std::uint32_t interval;
    };
    // 20 seconds up to cell 2, then quick 1.5-second steps, a minute's pause after cell 14.
    for (Case c :
         {Case{0, 20000}, Case{2, 20000}, Case{3, 1500}, Case{13, 1500}, Case{14, 60000}}) {
        SCOPED_TRACE(testing::Message() << "cell " << c.wrongCell);
        solvedBoardIn(FINAL, ALL);
        validateWindow(mainWindow);
        puzzleState.board.colours[c.wrongCell] = 3;
        puzzleState.board.colours[15] = 2; // keeps the board unsolved after the fix
        finalExamTick();
        EXPECT_EQ(puzzleState.board.colours[c.wrongCell], 0);
        EXPECT_EQ(puzzleState.puzzleIndex, FINAL);
        EXPECT_EQ(timerInterval(mainWindow, FINAL_EXAM_TIMER), c.interval);
        EXPECT_EQ(timerStart(mainWindow, FINAL_EXAM_TIMER), tickCount());
        EXPECT_TRUE(erasePending(mainWindow));
    }
}

TEST_F(FinalExamTick, WritesTheHomeTileWithoutAnExchange) {
    // Cells 0 and 1 right, tile 7 in cell 2 and tile 2 in cell 7.
    std::swap(puzzleState.board.tiles[2], puzzleState.board.tiles[7]);
    puzzleState.board.colours[2] = 4;
    finalExamTick();
    EXPECT_EQ(puzzleState.board.tiles[2], 2);
    EXPECT_EQ(puzzleState.board.colours[2], 0);
    EXPECT_EQ(puzzleState.board.tiles[7], 2); // tile 2 shows twice until cell 7 comes up
    EXPECT_EQ(puzzleState.puzzleIndex, FINAL);
    EXPECT_EQ(timerInterval(mainWindow, FINAL_EXAM_TIMER), 20000u);
    EXPECT_TRUE(drawCellCalls.empty()); // the repaint shows it
}

TEST_F(FinalExamTick, LastCellSolvesThePuzzleAndLaterTicksDoNothing) {
    puzzleState.board.colours[15] = 5;
    finalExamTick();
    EXPECT_EQ(puzzleState.solved[FINAL], 1);
    EXPECT_EQ(puzzleState.puzzleIndex, 1);
    EXPECT_EQ(solvingDialogCalls.front(), "clue");

    // Play has left the Final Exam: a tick touches neither the board nor the timer.
    Board before = puzzleState.board;
    bool running = timerActive(mainWindow, FINAL_EXAM_TIMER);
    std::uint32_t interval = timerInterval(mainWindow, FINAL_EXAM_TIMER);
    setHeadlessTick(tickCount() + 1500);
    validateWindow(mainWindow);
    drawCellCalls.clear();
    finalExamTick();
    EXPECT_EQ(std::memcmp(&before, &puzzleState.board, sizeof before), 0);
    EXPECT_EQ(timerActive(mainWindow, FINAL_EXAM_TIMER), running);
    EXPECT_EQ(timerInterval(mainWindow, FINAL_EXAM_TIMER), interval);
    EXPECT_FALSE(paintPending(mainWindow));
    EXPECT_TRUE(drawCellCalls.empty());
}

TEST_F(FinalExamTick, SolvedBoardGivesNothingToDo) {
    finalExamTick();
    EXPECT_EQ(puzzleState.puzzleIndex, FINAL);
    EXPECT_EQ(timerInterval(mainWindow, FINAL_EXAM_TIMER), 60000u);
    EXPECT_FALSE(paintPending(mainWindow));
    EXPECT_TRUE(solvingDialogCalls.empty());
}

} // namespace
