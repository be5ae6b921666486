// The click rules of the tile-moving puzzles, and applyRule, which runs the current puzzle's.
#include "engine/rules.h"

#include "engine/board_cursor.h"
#include "engine/game_ids.h"
#include "engine/puzzles.h"
#include "engine/setup.h"
#include "engine/state.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/window.h"

namespace {
// Passing -1 twice keeps the cell's tile and colour, so this only draws it, and only when live is
// 1. swapCells never draws, so a rule calls this after a swap, and a scramble's clicks pass
// through here silently.
void redrawCell(int cell) {
    setCell(cell, -1, -1);
}
void repaintBoard() {
    invalidateWindow(mainWindow, true);
}
// Restarts keep counting clicks: setupPuzzle leaves clickCount alone.
void restartPuzzle() {
    // A scramble run by setupPuzzle overwrites clickState, but the player's copy is put back
    // before it returns, so a ruleResult set before this call survives it.
    setupPuzzle();
}

int faceCell() {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (boardTiles()[i] == FACE_TILE) return i;
    }
    return NO_CELL;
}

} // namespace

bool leftOnly() {
    clickState.ruleResult = MoveLeftOnly;
    return clickState.leftButton == 1;
}

void ruleAllRed() {
    if (!leftOnly()) return;
    for (int i = 0; i < BOARD_CELLS; ++i)
        boardColours()[i] = 0;
    if (clickState.live == 1) repaintBoard();
}

void ruleCellRed() {
    if (!leftOnly()) return;
    setCell(clickState.clickCell, -1, 0);
}

// A click on cell x stands only if x was not yet red and cells 0 to x - 1 all are. Clicking cell 2
// while cell 1 is not red colours cell 2, then finds cell 1 and restarts.
void ruleRedInOrder() {
    if (!leftOnly()) return;
    int x = clickState.clickCell;
    if (boardColours()[x] == 0) {
        restartPuzzle();
        centreCursorOnFirstCell();
        return;
    }
    setCell(x, -1, 0);
    for (int i = 0; i < x; ++i) {
        if (boardColours()[i] != 0) {
            restartPuzzle();
            centreCursorOnFirstCell();
            return;
        }
    }
}

// Here the order goes by tile, not by cell. Clicking tile 3 in cell 7 needs cells 0, 1 and 2 red;
// the swap then takes it to cell 3, which turns red, and cell 3's old tile and colour land in cell
// 7.
void ruleHomeInOrder() {
    if (!leftOnly()) return;
    int x = clickState.clickCell;
    if (boardColours()[x] == 0) {
        restartPuzzle();
        centreCursorOnFirstCell();
        return;
    }
    int t = boardTiles()[x];
    for (int i = 0; i < t && i < BOARD_CELLS; ++i) {
        if (boardColours()[i] != 0) {
            restartPuzzle();
            return;
        }
    }
    swapCells(x, t);
    redrawCell(x);
    setCell(t, -1, 0);
}

void ruleTwoTailedMouse() {
    int x = clickState.clickCell;
    if ((clickState.clickColumn < 2 && clickState.leftButton == 1) ||
        (clickState.clickColumn >= 2 && clickState.leftButton == 0)) {
        clickState.ruleResult = MoveValid;
        // The tile is overwritten, not swapped in: setUpTwoTailedMouse lays tile 4 in the whole
        // left half, so the missing tiles stand nowhere on the board.
        setCell(x, x, 0);
    } else {
        clickState.ruleResult = MoveInvalid;
    }
}

void ruleFlipFlop() {
    if (clickState.clickColumn >= 3 || clickState.clickRow >= 3) {
        clickState.ruleResult = MoveInvalid;
        return;
    }
    clickState.ruleResult = MoveValid;
    int x = clickState.clickCell;
    // Left swaps with the cell to the right, right with the cell below. Refusing column 3 and row
    // 3 keeps x + 1 in the same row and x + 4 on the board: the last cell allowed, 10, pairs with
    // 11 or 14.
    int p = clickState.leftButton == 1 ? x + 1 : x + 4;
    swapCells(x, p);
    recolourByPosition();
    redrawCell(x);
    redrawCell(p);
}

namespace {
void happyGuy(bool efficient) {
    if (clickState.leftButton == 0) {
        clickState.ruleResult = MoveInvalid;
        return;
    }
    clickState.ruleResult = MoveLeftOnly;
    int x = clickState.clickCell;
    if (boardTiles()[x] == FACE_TILE) {
        // The scrambler's own clicks on the face must not start the scramble over.
        if (clickState.live == 1) {
            restartPuzzle();
            recolourByPosition();
        }
        return;
    }
    // Puzzle 9 allows eighteen clicks a round; the silent scramble is not spared either.
    if (efficient && puzzleState.clickCount % 19 == 18) {
        // Counting must come before the restart: it takes 18 to 19, remainder 0. With the count
        // still at 18, a set-up that scrambles with this rule's clicks would arrive here again and
        // restart without end.
        countOneClick();
        restartPuzzle();
        recolourByPosition();
        return;
    }
    int f = faceCell();
    if (f == NO_CELL) return;
    swapCells(f, x);
    recolourByPosition();
    redrawCell(f);
    redrawCell(x);
}
} // namespace

void ruleHappyGuy() {
    happyGuy(false);
}

void ruleEfficientHappyGuy() {
    happyGuy(true);
}

// Carries the clicked tile down to cell 0 while cells 0 to x - 1 each move up one, then exchanges
// cell x with cell 15. For x = 3, A B C D becomes D A B C, and C then trades places with the tile
// in cell 15.
void ruleBackwards() {
    if (!leftOnly()) return;
    int x = clickState.clickCell;
    for (int k = x; k >= 1; --k) {
        swapCells(k, k - 1);
        recolourByPosition();
        redrawCell(k);
        redrawCell(k - 1);
        if (clickState.live == 1) sleepMs(10);
    }
    swapCells(x, 15);
    recolourByPosition();
    redrawCell(x);
    redrawCell(15);
}

void ruleSliding() {
    if (!leftOnly()) return;
    int x = clickState.clickCell;
    int f = faceCell();
    // Cell numbers run on from row to row, so the column tests refuse false neighbours: with the
    // face in cell 3, cell 4 is f + 1 but lies in column 0 of the next row.
    bool next = f != NO_CELL && ((x == f + 1 && clickState.clickColumn != 0) ||
                                 (x == f - 1 && clickState.clickColumn != 3) ||
                                 (x == f + 4 && clickState.clickRow != 0) ||
                                 (x == f - 4 && clickState.clickRow != 3));
    if (!next) {
        clickState.ruleResult = MoveInvalid;
        return;
    }
    swapCells(x, f);
    recolourByPosition();
    redrawCell(f);
    redrawCell(x);
}

void ruleClover() {
    if (clickState.leftButton == 1) {
        rotateRing();
    } else {
        swapCells(0, 5);
        swapCells(3, 6);
        swapCells(15, 10);
        swapCells(12, 9);
    }
    clickState.ruleResult = MoveValid;
    recolourByPosition();
    repaintBoard();
}

void ruleOneLeaf() {
    if (!leftOnly()) return;
    switch (clickState.clickCell) {
    case 5:
        swapCells(0, 5);
        break;
    case 6:
        swapCells(3, 6);
        break;
    case 9:
        swapCells(12, 9);
        break;
    case 10:
        swapCells(15, 10);
        break;
    default:
        rotateRing();
        break;
    }
    recolourByPosition();
    repaintBoard();
}

void ruleReverseZen() {
    if (!leftOnly()) return;
    int x = clickState.clickCell;
    if (x == 0) {
        clickState.ruleResult = MoveInvalid;
        return;
    }
    // The partner is a lower cell, 0 to x - 1; for x = 5 that is 0 to 4. Cell 0 has none and was
    // turned away above, as % 0 is undefined.
    int r = puzzleRandom() % x;
    swapCells(x, r);
    recolourByPosition();
    redrawCell(r);
    redrawCell(x);
}

namespace {
bool pureBlack(Colour c) {
    return redOf(c) == 0 && greenOf(c) == 0 && blueOf(c) == 0;
}

// The face answers to the right button, which sends it to cell 12 in red; a left click on it
// restarts. Other tiles answer to the left button: with a black pixel under the click the tile
// goes straight home in red, otherwise to a random cell. A right click on them leaves the board
// alone.
void zen(bool finalExam) {
    int x = clickState.clickCell;
    if (boardTiles()[x] == FACE_TILE) {
        clickState.ruleResult = MoveRightOnly;
        if (clickState.leftButton == 1) {
            restartPuzzle();
        } else {
            swapCells(x, 12);
            redrawCell(x);
            setCell(12, -1, 0);
        }
    } else {
        clickState.ruleResult = MoveLeftOnly;
        if (clickState.leftButton == 1) {
            if (pureBlack(clickState.sampledPixel)) {
                int t = boardTiles()[x];
                swapCells(x, t);
                redrawCell(x);
                setCell(t, -1, 0);
            } else {
                // Adds 0 to 14 to x and wraps past 15: x = 10 with a draw of 8 gives 18, so cell
                // 2. A draw of 0 gives x itself and moves nothing.
                int e = puzzleRandom() % 15 + x;
                if (e > 15) e -= 16;
                swapCells(x, e);
                redrawCell(x);
                redrawCell(e);
            }
        }
    }
    if (!finalExam) return;
    // Any click puts the garden's patient gardener back to a 20-second wait.
    killTimer(mainWindow, FINAL_EXAM_TIMER);
    setTimer(mainWindow, FINAL_EXAM_TIMER, 20000);
    // This comes after the timer is set, because a set-up such as setUpZenGarden starts the same
    // timer at 60 seconds, and that longer wait has to stand.
    if (puzzleState.clickCount % 4 == 3 || boardColours()[1] == 0) restartPuzzle();
}
} // namespace

void ruleZen() {
    zen(false);
}

void ruleZenGarden() {
    zen(true);
}

// Eleven swaps turn the twelve outer cells one step anticlockwise: the tile of cell 0 is handed
// along the whole chain and ends in cell 4, while each other one drops back a place, 1 to 0 and 4
// to 8. Nothing is drawn, so callers repaint.
void rotateRing() {
    static const int ring[][2] = {{0, 1},   {1, 2},   {2, 3},   {3, 7},  {7, 11}, {11, 15},
                                  {15, 14}, {14, 13}, {13, 12}, {12, 8}, {8, 4}};
    for (const auto& pair : ring)
        swapCells(pair[0], pair[1]);
}

void centreCursorOnFirstCell() {
    Point client{50 * boardScale, 50 * boardScale};
    setCursorPos(clientToScreen(mainWindow, client));
    boardCursorFollowPointer(0, client);
}

void applyRule(int liveFlag) {
    clickState.live = liveFlag;
    // A click state from outside the board touches nothing.
    if (!onBoard(clickState.clickCell)) {
        clickState.ruleResult = MoveInvalid;
        return;
    }
    currentPuzzle().rule();
}
