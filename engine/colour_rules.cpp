// The Chromo puzzles: every tile stays home and the clicks walk colours back along the cycle.
#include "engine/colour_rules.h"

#include "engine/rules.h"
#include "engine/state.h"

namespace {
// The same tile twice in a row never counts, whatever the click before it was.
bool sameCellAgain() {
    if (clickState.clickCell != puzzleState.lastCell) return false;
    clickState.ruleResult = MoveInvalid;
    return true;
}

void colourDownTwice(int cell) {
    if (!onBoard(cell)) return;
    int c = boardColours()[cell];
    int next = c == 1 ? maxColour : c == 0 ? maxColour - 1 : c - 2;
    setCell(cell, -1, next);
}

// Chromo 1, 2 and 3: the clicked cell, then the one before it, then the one before that.
void trail(int length) {
    puzzleState.ringDelay = 1;
    if (sameCellAgain() || !leftOnly()) return;
    int x = clickState.clickCell;
    colourDown(x);
    if (length == 1) return;
    if (puzzleState.lastCell != NO_CELL) colourDown(puzzleState.lastCell);
    if (length == 3 && puzzleState.priorCell != NO_CELL && puzzleState.priorCell != x) {
        colourDown(puzzleState.priorCell);
    }
}
} // namespace

void ruleTrailOfOne() {
    trail(1);
}

void ruleTrailOfTwo() {
    trail(2);
}

void ruleTrailOfThree() {
    trail(3);
}

void ruleAllButOne() {
    puzzleState.ringDelay = 2;
    if (sameCellAgain() || !leftOnly()) return;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (i != clickState.clickCell) colourDown(i);
    }
}

void ruleOutOfSync() {
    puzzleState.ringDelay = 1;
    if (sameCellAgain() || !leftOnly()) return;
    colourDown(clickState.clickCell);
    if (puzzleState.lastCell != NO_CELL) colourDownTwice(puzzleState.lastCell);
}

// A cell answers only when it has rested for at least four clicks of any kind.
void ruleOutOfTouch() {
    puzzleState.ringDelay = 1;
    if (sameCellAgain() || !leftOnly()) return;
    int x = clickState.clickCell;
    std::int32_t& stamp = puzzleState.stamps[x];
    if (stamp == 0 || puzzleState.clickCount > static_cast<long long>(stamp) + 3) colourDown(x);
    stamp = puzzleState.clickCount + 1;
}

void ruleColourSpelling() {
    puzzleState.ringDelay = 2;
    if (!leftOnly()) return;
    for (int k = clickState.clickCell; k >= 1; --k) {
        swapCells(k, k - 1);
        colourDown(k);
        setCell(k - 1, -1, -1);
    }
}

void colourDown(int cell) {
    if (!onBoard(cell)) return;
    int c = boardColours()[cell];
    setCell(cell, -1, c == 0 ? maxColour : c - 1);
}
