#include <gtest/gtest.h>

#include "platform/surface.h"

namespace {

Surface solid(int w, int h, Colour c) {
    return makeSurface(w, h, c);
}

TEST(Surface, RasterOperationsCombinePixels) {
    struct Case {
        RasterOp op;
        Colour dst, src, expected;
    };
    const Case cases[] = {
        {RasterOp::And, 0xFEDCBA98u, 0x89ABCDEFu, 0x88888888u},
        {RasterOp::Copy, 0x00123456u, 0x00ABCDEFu, 0x00ABCDEFu},
        {RasterOp::White, 0x00123456u, 0x00000000u, 0x00FFFFFFu},
        {RasterOp::White, 0x00000000u, 0x00ABCDEFu, 0x00FFFFFFu},
    };
    for (const Case& c : cases) {
        Surface dst = solid(3, 3, c.dst);
        Surface src = solid(3, 3, c.src);
        blit(dst, 0, 0, 3, 3, src, 0, 0, c.op);
        EXPECT_EQ(pixelAt(dst, 1, 1), c.expected) << static_cast<int>(c.op);
    }
}

TEST(Surface, BlitClipsToBothSurfaces) {
    Surface dst = solid(4, 4, 0);
    Surface src = solid(2, 2, 7);
    blit(dst, 3, 3, 2, 2, src, 0, 0, RasterOp::Copy);
    EXPECT_EQ(pixelAt(dst, 3, 3), 7u);
    EXPECT_EQ(pixelAt(dst, 2, 2), 0u);
    blit(dst, -1, -1, 2, 2, src, 0, 0, RasterOp::Copy);
    EXPECT_EQ(pixelAt(dst, 0, 0), 7u);
    EXPECT_EQ(pixelAt(dst, 1, 1), 0u);
}

TEST(Surface, StretchByTwoRepeatsEveryPixelTwice) {
    Surface src = makeSurface(2, 2);
    setPixel(src, 0, 0, 1);
    setPixel(src, 1, 0, 2);
    setPixel(src, 0, 1, 3);
    setPixel(src, 1, 1, 4);
    Surface dst = makeSurface(4, 4);
    stretchBlit(dst, 0, 0, 4, 4, src, 0, 0, 2, 2, RasterOp::Copy);
    const Colour expected[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(dst, x, y), expected[y][x]) << x << "," << y;
}

TEST(Surface, RectangleRightAndBottomEdgesAreExclusive) {
    Surface s = solid(10, 10, 5);
    drawRectangle(s, {2, 2, 6, 6}, 1, 9, false);
    EXPECT_EQ(pixelAt(s, 2, 2), 1u);
    EXPECT_EQ(pixelAt(s, 5, 5), 1u); // last pen pixel
    EXPECT_EQ(pixelAt(s, 6, 6), 5u); // outside
    EXPECT_EQ(pixelAt(s, 3, 3), 9u);
    EXPECT_EQ(pixelAt(s, 4, 4), 9u);
}

TEST(Surface, HollowRectangleLeavesInteriorUntouched) {
    Surface s = solid(10, 10, 5);
    drawRectangle(s, {1, 1, 9, 9}, 1, 9, true);
    EXPECT_EQ(pixelAt(s, 1, 5), 1u);
    EXPECT_EQ(pixelAt(s, 8, 5), 1u);
    for (int y = 2; y < 8; ++y)
        for (int x = 2; x < 8; ++x)
            EXPECT_EQ(pixelAt(s, x, y), 5u);
}

TEST(Surface, OutsidePixelsReadBlackAndIgnoreWrites) {
    Surface s = solid(2, 2, 3);
    setPixel(s, 5, 5, 1);
    EXPECT_EQ(pixelAt(s, 5, 5), 0u);
    EXPECT_EQ(pixelAt(s, -1, 0), 0u);
}

} // namespace
