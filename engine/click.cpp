// One click on the board: find the cell, run the puzzle's rule, judge and count the move.
#include "engine/click.h"

#include "engine/game_ids.h"
#include "engine/puzzles.h"
#include "engine/reward_random.h"
#include "engine/rules.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "render/effects.h"

namespace {
constexpr int UNLOCK_AFTER_CLICKS = 30;

// The window only reports clicks on the board; anything else lands on the nearest cell.
int boardLine(int pixel) {
    int line = pixel / (boardScale > 0 ? boardScale : 1) / CELL_PIXELS;
    return line < 0 ? 0 : line > 3 ? 3 : line;
}

bool clickIsValid() {
    switch (clickState.ruleResult) {
    case MoveInvalid:
        return false;
    case MoveLeftOnly:
        return clickState.leftButton == 1;
    case MoveRightOnly:
        return clickState.leftButton == 0;
    default:
        return true;
    }
}

// The lower rows only mirror the top row in the one-row puzzles.
void copyTopRowDown() {
    std::int32_t* colours = puzzleState.board.colours;
    for (int k = 0; k < 4; ++k) {
        colours[k + 4] = colours[k];
        colours[k + 8] = colours[k];
        colours[k + 12] = colours[k];
    }
    invalidateWindow(mainWindow, true);
}

void countValidClick() {
    PuzzleState& s = puzzleState;
    playSoundResource("IDS_CLICK");
    countOneClick();
    // Thirty clicks on the newest puzzle earn a look at the next one, solved or not.
    if (s.clickCount > UNLOCK_AFTER_CLICKS && s.puzzleIndex == s.unlockedCount - 1) {
        // The menu has no item past the Final Exam's.
        if (s.unlockedCount < PUZZLE_COUNT) {
            enableMenuItem(mainWindow, COMMAND_PUZZLE_FIRST + s.unlockedCount, true);
        }
        s.unlockedCount += 1;
    }
    checkSolved();
}

void countInvalidClick() {
    countOneClick();
    playEffect(EFFECT_SHAKE, 50, 4, 0, rewardRandomNext);
    playSoundResource("IDS_NO_NO");
}
} // namespace

void handleClick(int x, int y) {
    PuzzleState& s = puzzleState;
    // The Zen puzzles look at what the player actually pointed at on the tile.
    if (currentPuzzle().samplesPixel)
        clickState.sampledPixel = pixelAt(windowSurface(mainWindow), x, y);
    clickState.clickColumn = boardLine(x);
    clickState.clickRow = s.oneRow == 1 ? 0 : boardLine(y);
    clickState.clickCell = clickState.clickColumn + 4 * clickState.clickRow;

    applyRule(1);

    if (s.oneRow == 1) copyTopRowDown();
    s.priorCell = s.lastCell;
    s.lastCell = clickState.clickCell;

    if (clickIsValid()) {
        countValidClick();
    } else {
        countInvalidClick();
    }
}
