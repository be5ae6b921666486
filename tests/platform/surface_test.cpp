// Surfaces: the raster operations, clipping, stretching, rectangles and damage marks.
#include <gtest/gtest.h>

#include <functional>

#include "platform/surface.h"

namespace {

// Checks a drawing surface pixel by pixel: each test builds small in-memory surfaces, draws on
// them and reads back the result with pixelAt or, for the damage test, with takeDamage. Rectangles
// are left, top, right, bottom, with the right and bottom edges lying outside, and damage follows
// the same convention. takeDamage empties the mark it returns, so the damage of creating a surface
// has to be taken before that of a draw can be seen.
Surface solid(int w, int h, Colour c) {
    return makeSurface(w, h, c);
}

TEST(Surface, RasterOperationsCombinePixels) {
    struct Case {
        RasterOp op;
        Colour dst, src, expected;
    };
    // And works on all 32 bits: F & 8, E & 9, D & A and so on each give 8. White gives 0x00FFFFFF
    // whatever the source and destination hold.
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
    // Only the source's top left pixel fits, at (3, 3).
    blit(dst, 3, 3, 2, 2, src, 0, 0, RasterOp::Copy);
    EXPECT_EQ(pixelAt(dst, 3, 3), 7u);
    EXPECT_EQ(pixelAt(dst, 2, 2), 0u);
    // Shifted by -1 both ways, only source pixel (1, 1) lands inside, at (0, 0).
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
    // Destination (x, y) takes source (x / 2, y / 2): (3, 1) reads (1, 0), which is 2.
    stretchBlit(dst, 0, 0, 4, 4, src, 0, 0, 2, 2, RasterOp::Copy);
    const Colour expected[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(dst, x, y), expected[y][x]) << x << "," << y;
}

TEST(Surface, RectangleRightAndBottomEdgesAreExclusive) {
    Surface s = solid(10, 10, 5);
    // The pen draws columns and rows 2 and 5, leaving 3 and 4 for the fill colour 9.
    drawRectangle(s, {2, 2, 6, 6}, 1, 9, false);
    EXPECT_EQ(pixelAt(s, 2, 2), 1u);
    EXPECT_EQ(pixelAt(s, 5, 5), 1u); // last pen pixel
    EXPECT_EQ(pixelAt(s, 6, 6), 5u); // outside
    EXPECT_EQ(pixelAt(s, 3, 3), 9u);
    EXPECT_EQ(pixelAt(s, 4, 4), 9u);
}

TEST(Surface, HollowRectangleLeavesInteriorUntouched) {
    Surface s = solid(10, 10, 5);
    // The fill colour 9 is passed all the same and must not show up inside.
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

TEST(Surface, EveryDrawingCallMarksWhatItChangedClipped) {
    const Surface tile = makeSurface(4, 4, rgb(9, 9, 9));
    struct Case {
        const char* what;
        std::function<void(Surface&)> draw;
        Rect damage;
    };
    // Damage is what remains after clipping. The 9 by 9 blit starts at column 1 of a 4 by 4 tile,
    // so 3 by 4 pixels are copied and the mark is {1, 1, 4, 5}. Two separate pixels give the one
    // rectangle that encloses both.
    const Case cases[] = {
        {"pixel", [](Surface& s) { setPixel(s, 3, 2, 0); }, {3, 2, 4, 3}},
        {"pixel outside", [](Surface& s) { setPixel(s, 10, 2, 0); }, {}},
        {"fill clipped",
         [](Surface& s) {
             fillRect(s, {-2, 6, 3, 20}, 0);
         },
         {0, 6, 3, 8}},
        {"blit clipped by the source",
         [&](Surface& s) { blit(s, 1, 1, 9, 9, tile, 1, 0, RasterOp::Copy); },
         {1, 1, 4, 5}},
        {"blit off the surface",
         [&](Surface& s) { blit(s, 20, 1, 4, 4, tile, 0, 0, RasterOp::And); },
         {}},
        {"stretch",
         [&](Surface& s) { stretchBlit(s, 2, 3, 8, 8, tile, 0, 0, 4, 4, RasterOp::Copy); },
         {2, 3, 8, 8}},
        {"hollow rectangle",
         [](Surface& s) {
             drawRectangle(s, {1, 1, 5, 4}, 0, 0, true);
         },
         {1, 1, 5, 4}},
        {"two draws join",
         [](Surface& s) {
             setPixel(s, 0, 0, 0);
             setPixel(s, 5, 6, 0);
         },
         {0, 0, 6, 7}},
    };
    for (const Case& c : cases) {
        Surface s = makeSurface(8, 8);
        EXPECT_EQ(takeDamage(s).right, 8) << "a new surface is all new: " << c.what;
        c.draw(s);
        Rect d = takeDamage(s);
        // An empty rectangle may come back with any coordinates, so two empty ones count as equal.
        EXPECT_TRUE((d.left == c.damage.left && d.top == c.damage.top &&
                     d.right == c.damage.right && d.bottom == c.damage.bottom) ||
                    (rectEmpty(d) && rectEmpty(c.damage)))
            << c.what << ": " << d.left << "," << d.top << "," << d.right << "," << d.bottom;
        EXPECT_TRUE(rectEmpty(takeDamage(s))) << c.what;
    }
}

} // namespace
