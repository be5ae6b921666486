// Pictures of painted boards for a person to look at; written only when QUORB_PREVIEW_DIR names
// a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/board_paint.h"
#include "engine/state.h"
#include "platform/window.h"
#include "render/board.h"
#include "render/effects.h"
#include "tests/render/support/board_fixture.h"

namespace {

// Paints four pictures through the board and effect calls and saves each as a PNG; the checks
// cover the writing, while the look is left to the viewer. Without a folder the test skips before
// it touches any state. The pictures share one window and one puzzleState, so the order of the
// blocks matters.
TEST(Preview, PaintedBoards) {
    const char* dir = std::getenv("QUORB_PREVIEW_DIR");
    if (!dir) GTEST_SKIP() << "set QUORB_PREVIEW_DIR to write the pictures";
    resetBoardForTest(1);
    // Every colour on every tile, a scrambled board in plain style, then a ring board.
    for (int i = 0; i < BOARD_CELLS; ++i) {
        puzzleState.board.tiles[i] = i;
        puzzleState.board.colours[i] = i % 7;
    }
    paintBoard(windowSurface(mainWindow));
    EXPECT_TRUE(writePng(windowSurface(mainWindow), std::string(dir) + "/board-colours.png"));
    puzzleState.ringStyle = 1;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        // 7 shares no factor with 16, so sixteen cells get sixteen different tiles: cell 3 gets 21
        // % 16 = 5.
        puzzleState.board.tiles[i] = (i * 7) % 16;
        puzzleState.board.colours[i] = i % 5;
    }
    paintBoard(windowSurface(mainWindow));
    EXPECT_TRUE(writePng(windowSurface(mainWindow), std::string(dir) + "/board-rings.png"));
    puzzleState.ringStyle = 0;
    for (int i = 0; i < BOARD_CELLS; ++i)
        puzzleState.board.colours[i] = 0, puzzleState.board.tiles[i] = i;
    paintBoard(windowSurface(mainWindow));
    EXPECT_TRUE(writePng(windowSurface(mainWindow), std::string(dir) + "/board-solved.png"));
    scaledCopy(CellScratch, 0, 0, 99, 99, TileSheet, 396, 0, RasterOp::Copy);
    drawZoom(windowSurface(mainWindow), 0, 0);
    // The zoom ends on pixels 49 to 346 each way and this covers 50 to 346, so one pixel of it
    // stays at the left and top.
    stretchBlit(windowSurface(mainWindow), 50, 50, 297, 297, TileSheet, 495, 99, 198, 198,
                RasterOp::Copy);
    EXPECT_TRUE(writePng(windowSurface(mainWindow), std::string(dir) + "/board-portrait.png"));
}

} // namespace
