// The engine's paint step: what the current puzzle says about how its board is drawn.
#include "engine/board_paint.h"

#include <cstdio>

#include "engine/game_ids.h"
#include "engine/puzzles.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "render/board.h"

CellLook puzzleCellLook() {
    CellLook look;
    look.rings = puzzleState.ringStyle != 0;
    look.maxColour = maxColour;
    if (puzzleState.ringDelay == 1)
        look.ringWaitMs = 50;
    else if (puzzleState.ringDelay == 2 && puzzleState.clickCount < 30)
        look.ringWaitMs = 5;
    return look;
}

void drawPuzzleCell(int position, int tile, int colour) {
    drawCell(position, tile, colour, puzzleCellLook());
}

void drawWholeBoard() {
    for (int i = 0; i < BOARD_CELLS; ++i)
        drawPuzzleCell(i, puzzleState.board.tiles[i], puzzleState.board.colours[i]);
}

void buildCaption(char* out, int size) {
    int p = puzzleState.puzzleIndex;
    int t = puzzleState.textIndex;
    // A profile from elsewhere may hold any index: show no title rather than read past the table.
    const char* title = t >= 0 && t < PUZZLE_TEXT_LINES ? PuzzleTextTable[t] : "";
    const char* group = puzzleAt(p).group == PuzzleGroup::Training ? "Training" : "Labratory";
    std::snprintf(out, static_cast<std::size_t>(size), "%s: %02lld - %s", group, puzzleNumber(p),
                  title);
}

void paintBoard(Surface& paintSurface) {
    // A repaint shows the rings at once, whatever wait the last click asked for.
    puzzleState.ringDelay = 0;
    char caption[128];
    buildCaption(caption, sizeof caption);
    setWindowText(mainWindow, caption);
    drawWholeBoard();
    presentBoard(&paintSurface);
}

void paintBoardWindow(WindowId window) {
    Surface& surface = beginPaint(window);
    paintBoard(surface);
    endPaint(window);
}
