// Start positions: the solved board scrambled by random exchanges or by the puzzle's own rule.
#include "engine/setup.h"

#include "engine/game_ids.h"
#include "engine/puzzles.h"
#include "engine/reward_random.h"
#include "engine/rules.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {
void silentClick(int column, int row, int button) {
    clickState.clickColumn = column;
    clickState.clickRow = row;
    clickState.clickCell = column + 4 * row;
    clickState.leftButton = button;
    applyRule(0);
}

void layHome(int colour) {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        boardTiles()[i] = i;
        boardColours()[i] = colour;
    }
}

// Left-clicks every cell that is red at the moment the pass reaches it.
void redCellPass() {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (boardColours()[i] == 0) silentClick(i % 4, i / 4, 1);
    }
}

void layRandomColours(int range) {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        boardTiles()[i] = i;
        boardColours()[i] = puzzleRandom() % range + 1;
    }
}

} // namespace

void setUpRandomColours() {
    layRandomColours(6);
}

void setUpSwappedHome() {
    layHome(1);
    scrambleSwaps(100, false);
}

void setUpTwoTailedMouse() {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        bool leftHalf = i % 4 < 2;
        boardTiles()[i] = leftHalf ? 4 : i;
        boardColours()[i] = leftHalf ? 0 : 1;
    }
}

void setUpClickedHome() {
    layHome(0);
    scrambleClicks(300, false);
    redCellPass();
}

void setUpSwappedByPosition() {
    layHome(1);
    scrambleSwaps(100, false);
    recolourByPosition();
}

void setUpSwappedAroundTheFace() {
    layHome(1);
    scrambleSwaps(100, true);
    recolourByPosition();
}

void setUpClickedByPosition() {
    layHome(0);
    scrambleClicks(300, false);
    recolourByPosition();
}

void setUpLeftClickedByPosition() {
    layHome(0);
    scrambleClicks(300, true);
    recolourByPosition();
}

void setUpColourCycle() {
    const Puzzle& puzzle = currentPuzzle();
    maxColour = puzzle.maxColour;
    puzzleState.oneRow = puzzle.oneRow ? 1 : 0;
    puzzleState.ringStyle = 1;
    puzzleState.ringDelay = 0;
    layRandomColours(maxColour);
    if (puzzleState.oneRow != 1) return;
    // The one-row puzzles always start 1, 2, 3, 4; the draws above still keep the sequence.
    for (int k = 0; k < 4; ++k) {
        boardColours()[12 + k] = k + 1;
        boardColours()[8 + k] = k + 1;
        boardColours()[4 + k] = k + 1;
        boardColours()[k] = k + 1;
    }
}

// The Zen puzzles start from a position of the Happy Guy's, scrambled by his own rule.
void setUpZen() {
    int index = puzzleState.puzzleIndex;
    puzzleState.puzzleIndex = puzzleIndexOf(HAPPY_GUY_KEY);
    setUpClickedHome();
    puzzleState.puzzleIndex = index;
}

// The Final Exam's board also starts solving itself after a minute.
void setUpZenGarden() {
    killTimer(mainWindow, FINAL_EXAM_TIMER);
    setTimer(mainWindow, FINAL_EXAM_TIMER, 60000);
    setUpZen();
}

void setUpPositionColours() {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        boardTiles()[i] = i;
        boardColours()[i] = i % 6 + 1;
    }
}

void setupPuzzle() {
    // The player's click, kept aside while the scrambler clicks with its own: a restart in the
    // middle of a click must not change what that click was.
    const ClickState playersClick = clickState;
    PuzzleState& s = puzzleState;
    s.lastCell = NO_CELL;
    s.priorCell = NO_CELL;
    s.justSolved = 0;
    s.ringStyle = 0;
    s.oneRow = 0;
    s.ringDelay = 0;
    for (std::int32_t& stamp : s.stamps)
        stamp = 0;
    currentPuzzle().setUp();
    clickState = playersClick;
    invalidateWindow(mainWindow, true);
    findPuzzleText();
}

void scrambleSwaps(int count, bool keepFace) {
    for (int n = 0; n < count; ++n) {
        int a = puzzleRandom() % 16;
        int b = puzzleRandom() % 16;
        if (keepFace && (a == FACE_TILE || b == FACE_TILE)) {
            a = puzzleRandom() % 12;
            b = puzzleRandom() % 12;
        }
        // Every step really exchanges two cells, so the scramble stays an even permutation.
        if (a == b) {
            swapCells(0, 8);
        } else {
            swapCells(a, b);
        }
    }
}

void scrambleClicks(int count, bool leftOnly) {
    int button = 1;
    for (int n = 0; n < count; ++n) {
        int column = puzzleRandom() % 4;
        int row = puzzleRandom() % 4;
        if (!leftOnly) button = puzzleRandom() % 2 == 1 ? 1 : 0;
        silentClick(column, row, button);
    }
}

int clockSeed(std::uint32_t tick) {
    return static_cast<int>(tick % 20000u) + 1;
}

void (*randomSeeded)(std::uint32_t tick) = nullptr;

void seedRandomFromClock() {
    std::uint32_t tick = tickCount();
    seedPuzzleRandom(static_cast<std::uint32_t>(clockSeed(tick)));
    rewardRandomSeed(clockSeed(tickCount()));
    if (randomSeeded) randomSeeded(tick);
}

void newPuzzleState() {
    // Everything a new player has not earned yet is zero, the words we never use included.
    puzzleState = PuzzleState{};
    puzzleState.unlockedCount = 1;
    puzzleState.puzzleIndex = 0;
    puzzleState.clickCount = 0;
    puzzleState.allSolved = 0;
    seedRandomFromClock();
    setupPuzzle();
}
