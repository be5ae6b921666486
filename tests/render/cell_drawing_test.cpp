// Drawing cells, the rings of the colour puzzles, the caption and the paint handler.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/board_paint.h"
#include "engine/puzzles.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "render/board.h"
#include "render/cell_drawing.h"
#include "render/render_log.h"
#include "tests/render/support/board_fixture.h"

namespace {

Colour cellColour(int colourNumber) {
    return paletteColour(colourNumber + 2);
}

// With plain white art, what a cell shows is exactly its frame and fill.
class CellDrawing : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        TileSheet = makeSurface(TILE_SHEET_WIDTH, TILE_SHEET_HEIGHT, rgb(255, 255, 255));
    }
};

TEST_F(CellDrawing, RingsShowTheCycleFromTheOutsideIn) {
    struct Case {
        int maxColour, colour;
        std::vector<int> outsideIn; // ring colours, the last one the centre
    };
    const Case cases[] = {
        {4, 1, {2, 3, 4, 0, 1}}, // blue, yellow, magenta, red, green centre
        {4, 4, {0, 1, 2, 3, 4}}, // red, green, blue, yellow, magenta centre
        {4, 2, {3, 4, 0, 1, 2}}, // yellow, magenta, red, green, blue centre
        {1, 1, {0, 1}},          // one red ring around a green centre
    };
    for (const Case& c : cases) {
        puzzleState.ringStyle = 1;
        maxColour = c.maxColour;
        drawPuzzleCell(5, 5, c.colour);
        const Surface& out = BackBuffer;
        int x0 = 99, y0 = 99;
        for (int i = 0; i < static_cast<int>(c.outsideIn.size()); ++i) {
            SCOPED_TRACE(testing::Message()
                         << "N " << c.maxColour << " colour " << c.colour << " ring " << i);
            EXPECT_EQ(pixelAt(out, x0 + 4 + 4 * i, y0 + 50), rgb(0, 0, 0)); // its black line
            EXPECT_EQ(pixelAt(out, x0 + 4 + 4 * i + 2, y0 + 50), cellColour(c.outsideIn[i]));
        }
        // The centre square fills what the innermost box leaves: (4 + 4N) to (94 - 4N).
        EXPECT_EQ(pixelAt(out, x0 + 49, y0 + 49), cellColour(c.colour));
        EXPECT_EQ(pixelAt(out, x0 + 94 - 4 * c.maxColour - 1, y0 + 50), rgb(0, 0, 0));
    }
}

TEST_F(CellDrawing, PlainFrameIsBlackLineAroundColourInsideWhiteBorder) {
    struct Case {
        int ringStyle, colour;
    };
    // A red cell shows the plain frame even in a ring puzzle; colour 6 is dark grey.
    for (Case c : {Case{1, 0}, Case{0, 0}, Case{0, 3}, Case{0, 6}}) {
        SCOPED_TRACE(testing::Message() << "ringStyle " << c.ringStyle << " colour " << c.colour);
        puzzleState.ringStyle = c.ringStyle;
        drawPuzzleCell(0, 0, c.colour);
        Colour fill = c.colour == 6 ? rgb(127, 127, 127) : cellColour(c.colour);
        for (int t : {0, 3, 94, 98}) {
            EXPECT_EQ(pixelAt(BackBuffer, t, 50), rgb(255, 255, 255)) << t;
            EXPECT_EQ(pixelAt(BackBuffer, 50, t), rgb(255, 255, 255)) << t;
        }
        for (int t : {4, 93}) {
            EXPECT_EQ(pixelAt(BackBuffer, t, 50), rgb(0, 0, 0)) << t;
            EXPECT_EQ(pixelAt(BackBuffer, 50, t), rgb(0, 0, 0)) << t;
        }
        for (int t : {5, 8, 49, 92})
            EXPECT_EQ(pixelAt(BackBuffer, t, t), fill) << t;
    }
}

TEST_F(CellDrawing, HollowBrushLeavesTheInteriorUntouched) {
    Surface s = makeSurface(20, 20, rgb(1, 2, 3));
    drawBox(s, 2, 2, 18, 18, PEN_OUTLINE, 0);
    EXPECT_EQ(pixelAt(s, 2, 10), rgb(0, 0, 0));
    EXPECT_EQ(pixelAt(s, 17, 10), rgb(0, 0, 0));
    for (int y = 3; y < 17; ++y)
        for (int x = 3; x < 17; ++x)
            ASSERT_EQ(pixelAt(s, x, y), rgb(1, 2, 3)) << x << "," << y;
    // Above 23 a colour is a direct value, not a palette row.
    drawBox(s, 0, 0, 4, 4, 0x00123456, 0x00654321);
    EXPECT_EQ(pixelAt(s, 0, 0), 0x00123456u);
    EXPECT_EQ(pixelAt(s, 2, 2), 0x00654321u);
}

TEST_F(CellDrawing, CellGoesToTheBackBufferAndTheWindowAtItsPosition) {
    boardTop = 7;
    drawPuzzleCell(9, 14, 1);
    const Surface& window = windowSurface(mainWindow);
    EXPECT_TRUE(sameRegion(BackBuffer, 99, 198, CellScratch, 0, 0, 99, 99));
    EXPECT_TRUE(sameRegion(window, 99, 198 + 7, CellScratch, 0, 0, 99, 99));
    EXPECT_EQ(pixelAt(BackBuffer, 99 + 50, 198 + 50), cellColour(1));
}

TEST_F(BoardTest, TileArtComesFromTheTilesSquareOfTheSheet) {
    TileSheet = patternTileSheet();
    struct Case {
        int tile, sheetX, sheetY;
    };
    for (Case c : {Case{13, 99, 297}, Case{3, 297, 0}, Case{12, 0, 297}, Case{0, 0, 0}}) {
        // White (colour 7 is Palette row 9) lets the art through unchanged.
        drawPuzzleCell(6, c.tile, 7);
        EXPECT_TRUE(
            sameRegion(BackBuffer, 198 + 5, 99 + 5, TileSheet, c.sheetX + 5, c.sheetY + 5, 88, 88))
            << "tile " << c.tile;
    }
}

TEST_F(CellDrawing, RingWaitsRunOnTheClock) {
    struct Case {
        int maxColour, ringDelay, clickCount, colour;
        std::uint32_t expectedMs;
    };
    const Case cases[] = {
        {4, 1, 0, 1, 250},  // five rings, 50 ms each
        {4, 1, 45, 3, 250}, // ring delay 1 waits whatever the count
        {4, 2, 29, 1, 25},  // 5 ms a ring below 30 clicks
        {4, 2, 30, 1, 0},   // and none from the 30th on
        {1, 2, 3, 1, 10},   // two rings in the two-colour cycle
        {4, 1, 0, 0, 0},    // a red cell has no rings
        {4, 0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        puzzleState.ringStyle = 1;
        maxColour = c.maxColour;
        puzzleState.ringDelay = c.ringDelay;
        puzzleState.clickCount = c.clickCount;
        std::uint32_t start = tickCount();
        drawPuzzleCell(2, 2, c.colour);
        EXPECT_EQ(tickCount() - start, c.expectedMs)
            << "delay " << c.ringDelay << " clicks " << c.clickCount << " colour " << c.colour;
    }
}

TEST_F(BoardTest, RingCellLooksTheSameWithOrWithoutWaits) {
    // The waits only let the player watch the rings appear; the finished cell is the same.
    puzzleState.ringStyle = 1;
    auto drawTwo = [](int delay) {
        puzzleState.ringDelay = delay;
        fillRect(BackBuffer, {0, 0, 396, 396}, 0);
        drawPuzzleCell(10, 3, 2);
        drawPuzzleCell(11, 12, 3);
        return BackBuffer;
    };
    Surface quick = drawTwo(0);
    Surface watched = drawTwo(1);
    EXPECT_EQ(quick.pixels, watched.pixels);
    EXPECT_TRUE(sameRegion(windowSurface(mainWindow), 198, 198, BackBuffer, 198, 198, 198, 99));
}

TEST_F(CellDrawing, RepaintNeverWaitsAndDrawsEveryCell) {
    puzzleState.ringStyle = 1;
    puzzleState.ringDelay = 1;
    for (int i = 0; i < BOARD_CELLS; ++i)
        puzzleState.board.colours[i] = 1 + i % 4;
    std::uint32_t start = tickCount();
    paintBoard(windowSurface(mainWindow));
    EXPECT_EQ(tickCount(), start);
    EXPECT_EQ(puzzleState.ringDelay, 0);
    ASSERT_EQ(drawCellCalls.size(), 16u);
    for (int i = 0; i < BOARD_CELLS; ++i) {
        EXPECT_EQ(drawCellCalls[i].position, i);
        EXPECT_EQ(drawCellCalls[i].colour, 1 + i % 4);
    }
    const Surface& window = windowSurface(mainWindow);
    EXPECT_TRUE(sameRegion(window, 0, 0, BackBuffer, 0, 0, 396, 396));
}

TEST_F(CellDrawing, DamagedProfileValuesStillDrawACell) {
    // A profile from elsewhere may hold any numbers; each still draws something, and nothing
    // outside the cell changes.
    const int extremes[] = {INT_MIN, -3, -1, 16, 1000000, INT_MAX};
    for (int ringStyle : {0, 1}) {
        puzzleState.ringStyle = ringStyle;
        for (int tile : extremes)
            drawPuzzleCell(5, tile, 1);
        for (int colour : extremes)
            drawPuzzleCell(5, 2, colour);
    }
    EXPECT_EQ(pixelAt(BackBuffer, 99 + 50, 99 + 2), rgb(255, 255, 255));
    puzzleState.ringStyle = 0;
    drawPuzzleCell(5, 1000000, 1); // no art: the colour alone
    EXPECT_EQ(pixelAt(BackBuffer, 99 + 50, 99 + 50), cellColour(1));
    EXPECT_EQ(pixelAt(BackBuffer, 0, 0), rgb(0, 0, 0)); // cell 0 never drawn
    puzzleState.puzzleIndex = INT_MAX;
    char caption[128];
    buildCaption(caption, sizeof caption);
    EXPECT_EQ(std::string(caption).rfind("Labratory: 2147483643 - ", 0), 0u);
}

TEST_F(BoardTest, CaptionNamesTheTrainingOrLabratoryPuzzle) {
    struct Case {
        int index;
        std::string caption;
    };
    // The Final Exam's caption counts on from the laboratory's.
    const int finalExam = finalExamIndex();
    const std::string finalNumber = (finalExam - 4 < 10 ? "0" : "") + std::to_string(finalExam - 4);
    const Case cases[] = {
        {0, "Training: 01 - Go Ahead Make Me Red"},
        {4, "Training: 05 - Tale of the Two Tailed Mouse"},
        {5, "Labratory: 01 - Flip-Flopping My Life Away"},
        {20, "Labratory: 16 - Every Now and Zen"},
        {finalExam, "Labratory: " + finalNumber + " - Quillan's Zen Garden"},
    };
    for (const Case& c : cases) {
        puzzleState.puzzleIndex = c.index;
        findPuzzleText();
        paintBoard(windowSurface(mainWindow));
        EXPECT_EQ(windowText(mainWindow), c.caption);
    }
    // A text position from a damaged profile shows no title instead of reading past the table.
    puzzleState.puzzleIndex = 3;
    puzzleState.textIndex = 100000;
    paintBoard(windowSurface(mainWindow));
    EXPECT_EQ(windowText(mainWindow), "Training: 04 - ");
}

TEST(DoubleSize, BoardAtScaleTwoIsTheBoardDoubled) {
    auto paintSample = [] {
        puzzleState.ringStyle = 1;
        for (int i = 0; i < BOARD_CELLS; ++i) {
            puzzleState.board.tiles[i] = 15 - i;
            puzzleState.board.colours[i] = i % 5;
        }
        paintBoard(windowSurface(mainWindow));
        return windowSurface(mainWindow);
    };
    resetBoardForTest(1);
    Surface single = paintSample();
    resetBoardForTest(2);
    Surface twice = paintSample();
    ASSERT_EQ(twice.width, 792);
    ASSERT_EQ(twice.height, 792);
    for (int y = 0; y < 792; ++y)
        for (int x = 0; x < 792; ++x)
            ASSERT_EQ(pixelAt(twice, x, y), pixelAt(single, x / 2, y / 2)) << x << "," << y;
    resetBoardForTest(1);
}

TEST(TileSheet, EmbeddedSheetLoadsAtItsSize) {
    resetBoardForTest(1);
    ASSERT_TRUE(loadTileSheet());
    EXPECT_EQ(TileSheet.width, TILE_SHEET_WIDTH);
    EXPECT_EQ(TileSheet.height, TILE_SHEET_HEIGHT);
    // Tile grounds are white around the glyph, so the cell's colour shows through.
    for (int tile = 0; tile < 16; ++tile) {
        int x = 99 * (tile % 4), y = 99 * (tile / 4);
        for (Point p : {Point{1, 1}, Point{97, 1}, Point{1, 97}, Point{6, 50}})
            EXPECT_EQ(pixelAt(TileSheet, x + p.x, y + p.y), rgb(255, 255, 255)) << tile;
    }
    // The tile art is grey only, so combined by AND it darkens the cell's colour without tinting
    // it; on dark grey (127) only levels of 128 and up stay lighter than black.
    int tinted = 0, murky = 0;
    for (int y = 0; y < 396; ++y)
        for (int x = 0; x < 396; ++x) {
            Colour c = pixelAt(TileSheet, x, y);
            tinted += redOf(c) != greenOf(c) || greenOf(c) != blueOf(c);
            murky += redOf(c) > 0 && redOf(c) < 128;
        }
    EXPECT_EQ(tinted, 0);
    EXPECT_EQ(murky, 0);
    releaseTileSheet();
    EXPECT_EQ(TileSheet.width, 0);
}

} // namespace
