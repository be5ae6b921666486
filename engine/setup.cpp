// Start positions: the solved board scrambled by random exchanges or by the puzzle's own rule.
#include "engine/setup.h"

#include "engine/colour_rules.h"
#include "engine/reward_random.h"
#include "engine/rules.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {
std::int32_t* tiles() {
    return puzzleState.board.tiles;
}
std::int32_t* colours() {
    return puzzleState.board.colours;
}

// The player's click, kept aside while the scrambler clicks with its own: a restart in the
// middle of a click must not change what that click was.
struct ClickState {
    int leftButton, clickCell, clickColumn, clickRow, ruleResult;
};

ClickState currentClick() {
    return {leftButton, clickCell, clickColumn, clickRow, ruleResult};
}

void restoreClick(const ClickState& c) {
    leftButton = c.leftButton;
    clickCell = c.clickCell;
    clickColumn = c.clickColumn;
    clickRow = c.clickRow;
    ruleResult = c.ruleResult;
}

void silentClick(int column, int row, int button) {
    clickColumn = column;
    clickRow = row;
    clickCell = column + 4 * row;
    leftButton = button;
    applyRule(0);
}

void layHome(int colour) {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        tiles()[i] = i;
        colours()[i] = colour;
    }
}

// Left-clicks every cell that is red at the moment the pass reaches it.
void redCellPass() {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (colours()[i] == 0) silentClick(i % 4, i / 4, 1);
    }
}

void layRandomColours(int range) {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        tiles()[i] = i;
        colours()[i] = puzzleRandom() % range + 1;
    }
}

void layColourPuzzle(int index) {
    maxColour = index == 11 ? 1 : 4;
    puzzleState.oneRow = (index == 11 || index == 18) ? 0 : 1;
    puzzleState.ringStyle = 1;
    puzzleState.ringDelay = 0;
    layRandomColours(maxColour);
    if (puzzleState.oneRow != 1) return;
    // The one-row puzzles always start 1, 2, 3, 4; the draws above still keep the sequence.
    for (int k = 0; k < 4; ++k) {
        colours()[12 + k] = k + 1;
        colours()[8 + k] = k + 1;
        colours()[4 + k] = k + 1;
        colours()[k] = k + 1;
    }
}

void layTwoTailedMouse() {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        bool leftHalf = i % 4 < 2;
        tiles()[i] = leftHalf ? 4 : i;
        colours()[i] = leftHalf ? 0 : 1;
    }
}

// The Zen puzzles start from a Happy Guy position.
void layZen(int index) {
    if (index == 21) {
        killTimer(mainWindow, 2);
        setTimer(mainWindow, 2, 60000);
    }
    puzzleState.puzzleIndex = 8;
    layHome(0);
    scrambleClicks(300, false);
    redCellPass();
    puzzleState.puzzleIndex = index;
}

void layBoard(int index) {
    switch (index) {
    case 0:
    case 1:
    case 2:
        layRandomColours(6);
        break;
    case 3:
        layHome(1);
        scrambleSwaps(100, false);
        break;
    case 4:
        layTwoTailedMouse();
        break;
    case 5:
    case 8:
    case 9:
    case 12:
        layHome(0);
        scrambleClicks(300, false);
        redCellPass();
        break;
    case 13:
    case 19:
        layHome(1);
        scrambleSwaps(100, index == 13);
        recolourByPosition();
        break;
    case 16:
    case 17:
        layHome(0);
        scrambleClicks(300, index == 17);
        recolourByPosition();
        break;
    case 20:
    case 21:
        layZen(index);
        break;
    default:
        if (isColourPuzzle(index)) {
            layColourPuzzle(index);
        } else {
            for (int i = 0; i < BOARD_CELLS; ++i) {
                tiles()[i] = i;
                colours()[i] = i % 6 + 1;
            }
        }
        break;
    }
}
} // namespace

void setupPuzzle() {
    ClickState playerClick = currentClick();
    PuzzleState& s = puzzleState;
    s.lastCell = NO_CELL;
    s.priorCell = NO_CELL;
    s.justSolved = 0;
    s.ringStyle = 0;
    s.oneRow = 0;
    s.ringDelay = 0;
    for (std::int32_t& stamp : s.stamps)
        stamp = 0;
    layBoard(s.puzzleIndex);
    restoreClick(playerClick);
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

void seedRandomFromClock() {
    seedPuzzleRandom(static_cast<std::uint32_t>(clockSeed(tickCount())));
    rewardRandomSeed(clockSeed(tickCount()));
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
