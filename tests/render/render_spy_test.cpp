// The drawing calls reach a spy only while one is installed, and a spy sees each call as made.
#include <gtest/gtest.h>

#include "render/cell_drawing.h"
#include "render/effects.h"
#include "render/render_log.h"
#include "tests/render/support/board_fixture.h"

namespace {

TEST_F(BoardTest, TheRenderLogKeepsCallsOnlyWhileInstalled) {
    removeRenderLog();
    EXPECT_EQ(renderSpy, nullptr);
    drawCell(3, 5, 1, CellLook{});
    playEffect(EFFECT_ZOOM, 30, 10, 0, nullptr);
    EXPECT_TRUE(drawCellCalls.empty());
    EXPECT_TRUE(effectCalls.empty());

    installRenderLog();
    drawCell(3, 5, 1, CellLook{});
    playEffect(EFFECT_ZOOM, 30, 10, 0, nullptr);
    ASSERT_EQ(drawCellCalls.size(), 1u);
    EXPECT_EQ(drawCellCalls[0].position, 3);
    EXPECT_EQ(drawCellCalls[0].tile, 5);
    EXPECT_EQ(drawCellCalls[0].colour, 1);
    ASSERT_EQ(effectCalls.size(), 1u);
    EXPECT_EQ(effectCalls[0].kind, EFFECT_ZOOM);
    EXPECT_EQ(effectCalls[0].first, 30);
    EXPECT_EQ(effectCalls[0].second, 10);
}

} // namespace
