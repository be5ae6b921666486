// A fresh board window and surfaces for each rendering test.
#include "tests/render/support/board_fixture.h"

#include <cstdio>
#include <cstring>

#include "engine/state.h"
#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/window.h"
#include "render/board.h"
#include "render/render_log.h"
#include "tests/support/game_state.h"

// Builds the board state that rendering tests start from, and holds the helpers that compare or
// save what they painted. The reset keeps a fixed order: the general state is cleared before
// single fields are set, and the scale is chosen before the window, tile sheet and surfaces are
// made.
void resetBoardForTest(int scaleWanted) {
    resetGameState(0);
    boardScale = scaleWanted;
    int w = 0, h = 0;
    setupBoardGeometry(w, h);
    mainWindow = createWindow("Quorb - Trials of Tiles", "", w * boardScale, h * boardScale);
    loadTileSheet();
    createBoardSurfaces();
    puzzleState.unlockedCount = 1;
    puzzleState.lastCell = puzzleState.priorCell = NO_CELL;
    puzzleState.textIndex = 1;
    for (int i = 0; i < BOARD_CELLS; ++i)
        puzzleState.board.tiles[i] = i;
    introPending = 0;
    installRenderLog();
    // Drops calls that an earlier test or the setup above may have left in the lists.
    drawCellCalls.clear();
    effectCalls.clear();
}

Surface patternTileSheet() {
    Surface s = makeSurface(TILE_SHEET_WIDTH, TILE_SHEET_HEIGHT);
    // Red and green hold the low bytes of x and y, blue their high parts in four bits each, so
    // colours stay distinct up to 4096 pixels each way: (396, 99) gives rgb(140, 99, 1).
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            setPixel(s, x, y, rgb(x & 0xFF, y & 0xFF, (x >> 8) | ((y >> 8) << 4)));
    return s;
}

bool sameRegion(const Surface& a, int ax, int ay, const Surface& b, int bx, int by, int width,
                int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixelAt(a, ax + x, ay + y) != pixelAt(b, bx + x, by + y)) return false;
    return true;
}

bool writePng(const Surface& surface, const std::string& path) {
    return savePng(surface, path);
}
