// Solving and moving on: the celebration, the clue dialog, the ending, the Final Exam's timer.
#include "engine/solving.h"

#include "engine/board_paint.h"
#include "engine/constants.h"
#include "engine/puzzles.h"
#include "engine/reward_random.h"
#include "engine/setup.h"
#include "engine/state.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "render/board.h"
#include "render/effects.h"

namespace {

constexpr int FACE_X = 396;
constexpr int PORTRAIT_X = 495;
constexpr int LARGE_PORTRAIT_Y = 99;
constexpr int LARGE_PORTRAIT_SIZE = 198;
constexpr int ENDING_PASSES = 200;

// The picture the zoom shows goes into the left of the cell scratch.
void putZoomPicture(int sheetX, int sheetY) {
    scaledCopy(CellScratch, 0, 0, boardGeometry.cellWidth, boardGeometry.cellHeight, TileSheet,
               sheetX, sheetY, RasterOp::Copy);
}

void celebrate() {
    int face = currentPuzzle().celebrationFace;
    if (face != SAGE_CELEBRATION) {
        putZoomPicture(FACE_X, face * boardGeometry.cellHeight);
        playEffect(EFFECT_ZOOM, 30, 1500, 0, rewardRandomNext);
        return;
    }
    // The sage himself for the last three puzzles, then his large portrait for four seconds.
    putZoomPicture(PORTRAIT_X, 0);
    playEffect(EFFECT_ZOOM, 30, 10, 0, rewardRandomNext);
    showSheetSquare(PORTRAIT_X, LARGE_PORTRAIT_Y, LARGE_PORTRAIT_SIZE, 50, 50, 297);
    sleepMs(4000);
}

bool everyPuzzleSolved() {
    for (int i = 0; i < PUZZLE_COUNT; ++i)
        if (!puzzleState.solved[i]) return false;
    return true;
}

// Random tiles in random colours all over the board, with a fanfare now and then. Only the
// screen changes, not the board.
void playEnding() {
    // A ring puzzle may have left its ring wait set; at 50 ms a ring the ending would take
    // minutes, so it draws as a repaint does.
    puzzleState.ringDelay = 0;
    for (int pass = 0; pass < ENDING_PASSES; ++pass) {
        for (int n = 0; n < BOARD_CELLS; ++n) {
            int colour = puzzleRandom() % 5;
            int tile = puzzleRandom() % 16;
            int cell = puzzleRandom() % 16;
            drawPuzzleCell(cell, tile, colour);
        }
        if (pass % 40 == 29) playSoundResource("IDS_TADA");
        sleepMs(10);
    }
    if (solvingDialogs.showRewardDialog) solvingDialogs.showRewardDialog(endingRewardText());
}
} // namespace

std::string endingRewardText() {
    return std::string("your name listed at ") + VENDOR_HOST;
}

void showMissedPuzzlesMessage() {
    messageBox(mainWindow, MISSED_PUZZLES_TEXT, MISSED_PUZZLES_CAPTION, BOX_TOPMOST);
}

SolvingDialogs solvingDialogs{nullptr, nullptr, showMissedPuzzlesMessage};
void (*puzzleSolved)(int puzzleIndex) = nullptr;

void checkSolved() {
    if (!boardSolved()) return;
    int p = puzzleState.puzzleIndex;
    puzzleState.justSolved = 1;
    if (p >= 0 && p < SOLVED_FLAGS) puzzleState.solved[p] = 1;
    checkMenuItem(mainWindow, COMMAND_PUZZLE_FIRST + p, true);
    if (puzzleSolved) puzzleSolved(p);

    drawWholeBoard();
    playSoundResource("IDS_TADA");
    drawPuzzleCell(FACE_TILE, puzzleState.board.tiles[FACE_TILE],
                   puzzleState.board.colours[FACE_TILE]);
    celebrate();

    if (solvingDialogs.showClueDialog) solvingDialogs.showClueDialog();
    if (isFinalExam(puzzleState.puzzleIndex)) killTimer(mainWindow, FINAL_EXAM_TIMER);

    if (puzzleState.allSolved == 0) {
        puzzleState.allSolved = everyPuzzleSolved() ? 1 : 0;
        if (puzzleState.allSolved)
            playEnding();
        else if (isFinalExam(puzzleState.puzzleIndex))
            solvingDialogs.showMissedPuzzlesMessage();
    }

    introPending = 1;
    puzzleState.puzzleIndex += 1;
    if (puzzleState.puzzleIndex == PUZZLE_COUNT) puzzleState.puzzleIndex = 1;
    puzzleState.clickCount = 0;
    if (puzzleState.puzzleIndex == puzzleState.unlockedCount)
        puzzleState.unlockedCount = puzzleState.puzzleIndex + 1;
    enableMenuItem(mainWindow, COMMAND_PUZZLE_FIRST + puzzleState.puzzleIndex, true);
    setupPuzzle();
}

void finalExamTick() {
    if (!isFinalExam(puzzleState.puzzleIndex)) return;
    int i = 0;
    while (i < BOARD_CELLS && puzzleState.board.tiles[i] == i && puzzleState.board.colours[i] == 0)
        ++i;
    if (i == BOARD_CELLS) return;
    // Put right in place: a copy of the tile may still stand elsewhere until its cell comes up.
    puzzleState.board.tiles[i] = i;
    puzzleState.board.colours[i] = 0;
    invalidateWindow(mainWindow, true);
    checkSolved();
    killTimer(mainWindow, FINAL_EXAM_TIMER);
    setTimer(mainWindow, FINAL_EXAM_TIMER, i < 3 ? 20000u : i == 14 ? 60000u : 1500u);
}
