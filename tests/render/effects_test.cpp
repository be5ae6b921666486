// The shake and the zoom: their frames, their waits and the board they leave behind.
#include <gtest/gtest.h>

#include <vector>

#include "engine/board_paint.h"
#include "engine/reward_random.h"
#include "engine/state.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "render/board.h"
#include "render/cell_drawing.h"
#include "render/effects.h"
#include "tests/render/support/board_fixture.h"

namespace {

class Effects : public BoardTest {
  protected:
    void SetUp() override {
        BoardTest::SetUp();
        TileSheet = patternTileSheet();
        for (int i = 0; i < BOARD_CELLS; ++i)
            drawPuzzleCell(i, 15 - i, i % 7);
    }
    Surface& window() { return windowSurface(mainWindow); }
};

TEST_F(Effects, AfterAnyEffectTheWindowShowsTheBackBuffer) {
    for (int kind : {EFFECT_SHAKE, EFFECT_ZOOM}) {
        // A cell that changed only in the back buffer shows its new image afterwards.
        fillRect(BackBuffer, {99, 0, 198, 99}, rgb(9, 8, 7));
        fillRect(window(), {0, 0, 396, 396}, rgb(200, 0, 0));
        scaledCopy(CellScratch, 0, 0, 99, 99, TileSheet, 396, 0, RasterOp::Copy);
        playEffect(kind, kind == EFFECT_SHAKE ? 50 : 30, kind == EFFECT_SHAKE ? 4 : 1500, 0,
                   rewardRandomNext);
        EXPECT_TRUE(sameRegion(window(), 0, 0, BackBuffer, 0, 0, 396, 396)) << "kind " << kind;
    }
}

namespace {
std::vector<std::uint32_t> sleepsSeen;
void noteSleep(std::uint32_t ms) {
    sleepsSeen.push_back(ms);
}
} // namespace

// Each of the 50 pictures stays up 8 ms, so the player sees the board move; the draws and their
// order are those of a shake without waits.
TEST_F(Effects, ShakeDrawsDxThenDyPerFrameEightMsApart) {
    rewardRandomSeed(1234);
    std::vector<int> expected;
    for (int i = 0; i < 2 * 50 + 1; ++i)
        expected.push_back(rewardRandomNext());
    rewardRandomSeed(1234);
    // The last frame's offsets, replayed: the window holds that frame until the board returns.
    int dx = expected[98] % 4, dy = expected[99] % 4;
    Surface target = makeSurface(396, 396, rgb(1, 1, 1));
    std::uint32_t start = tickCount();
    sleepsSeen.clear();
    setSleepObserver(noteSleep);
    drawShake(target, 50, 4, rewardRandomNext);
    setSleepObserver(nullptr);
    EXPECT_EQ(tickCount() - start, 50 * SHAKE_FRAME_MS);
    EXPECT_EQ(sleepsSeen, std::vector<std::uint32_t>(50, SHAKE_FRAME_MS));
    EXPECT_EQ(rewardRandomNext(), expected[100]); // exactly 100 draws were made
    EXPECT_TRUE(sameRegion(target, dx, dy, BackBuffer, 0, 0, 388, 388));
}

TEST_F(Effects, ShakeWithRangeOneNeverMoves) {
    Surface target = makeSurface(396, 396, rgb(1, 1, 1));
    drawShake(target, 50, 1, rewardRandomNext);
    EXPECT_TRUE(sameRegion(target, 0, 0, BackBuffer, 0, 0, 394, 394));
    EXPECT_EQ(pixelAt(target, 395, 395), rgb(1, 1, 1)); // the uncovered strip keeps what it had
    drawShake(target, 5, 0, rewardRandomNext); // no range: nothing to draw, and no division by zero
}

TEST_F(Effects, ZoomDriftsThenGrowsOnTheClock) {
    scaledCopy(CellScratch, 0, 0, 99, 99, TileSheet, 396, 99, RasterOp::Copy);
    struct Case {
        int wait, hold;
        std::uint32_t elapsed;
    };
    // 17 drift frames and 11 growth frames, each followed by the frame wait, then the hold.
    for (Case c : {Case{30, 1500, 28 * 30 + 1500}, Case{30, 10, 850}, Case{1, 0, 28}}) {
        std::uint32_t start = tickCount();
        playEffect(EFFECT_ZOOM, c.wait, c.hold, 0, rewardRandomNext);
        EXPECT_EQ(tickCount() - start, c.elapsed) << c.wait << "/" << c.hold;
    }
}

TEST_F(Effects, ZoomStartsAtTheCentreAndEndsCoveringTheBoardLessABorder) {
    scaledCopy(CellScratch, 0, 0, 99, 99, TileSheet, 396, 198, RasterOp::Copy);
    Surface target = makeSurface(396, 396, rgb(1, 1, 1));
    drawZoom(target, 0, 0);
    // The last frame, 298 x 298 at (49, 49), covers every earlier one.
    EXPECT_EQ(pixelAt(target, 48, 100), rgb(1, 1, 1));
    EXPECT_EQ(pixelAt(target, 347, 347), rgb(1, 1, 1));
    EXPECT_EQ(pixelAt(target, 49, 49), pixelAt(CellScratch, 0, 0));
    EXPECT_EQ(pixelAt(target, 346, 346), pixelAt(CellScratch, 98, 98));
    EXPECT_EQ(pixelAt(target, 49 + 149, 49 + 149),
              pixelAt(CellScratch, 149 * 99 / 298, 149 * 99 / 298));
}

TEST(ZoomFrames, CentreThenDriftThenGrowth) {
    resetBoardForTest(1);
    struct Case {
        int frame, x, y, size;
    };
    const Case cases[] = {
        {0, 148, 148, 99},  // the picture as it is, at the centre
        {1, 148, 148, 99},  // the drift starts where it is
        {2, 142, 142, 102}, // 6 up-left, 3 larger per frame
        {17, 52, 52, 147},  // d = 96, the last below 99
        {18, 49, 49, 198},  // growth: e = 99
        {28, 49, 49, 298},  // e = 199, the last below 205
    };
    for (const Case& c : cases) {
        ZoomFrame f = zoomFrameAt(c.frame);
        EXPECT_EQ(f.x, c.x) << c.frame;
        EXPECT_EQ(f.y, c.y) << c.frame;
        EXPECT_EQ(f.size, c.size) << c.frame;
    }
}

TEST(DoubleSize, EffectsAreDoubledToo) {
    resetBoardForTest(2);
    for (int i = 0; i < BOARD_CELLS; ++i)
        drawPuzzleCell(i, i, i % 5);
    fillRect(CellScratch, {0, 0, 198, 198}, rgb(5, 6, 7));
    Surface target = makeSurface(792, 792, rgb(1, 1, 1));
    drawZoom(target, 0, 0);
    EXPECT_EQ(pixelAt(target, 97, 200), rgb(1, 1, 1));
    EXPECT_EQ(pixelAt(target, 98, 98), rgb(5, 6, 7));
    EXPECT_EQ(pixelAt(target, 693, 693), rgb(5, 6, 7));
    EXPECT_EQ(pixelAt(target, 694, 694), rgb(1, 1, 1));
    drawShake(target, 1, 1, rewardRandomNext);
    EXPECT_TRUE(sameRegion(target, 0, 0, BackBuffer, 0, 0, 788, 788));
    resetBoardForTest(1);
}

} // namespace
