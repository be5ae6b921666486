// The committed bitmaps: the face strip's frames and the game's icon.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "game_resources.h"
#include "platform/resources.h"

namespace {

std::uint32_t word32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t word16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A 24-bit bitmap as our loader takes it: plain header, no compression, rows bottom-up and
// padded to four bytes, and every byte of the picture present.
struct Bmp {
    int width = 0, height = 0;
    const unsigned char* pixels = nullptr;
    std::uint32_t stride = 0;
};

Bmp expectPlainBmp(const ResourceData& r) {
    Bmp b;
    EXPECT_GE(r.size, 54u);
    if (r.size < 54) return b;
    const unsigned char* h = r.data;
    EXPECT_EQ(std::memcmp(h, "BM", 2), 0);
    EXPECT_EQ(word32(h + 2), r.size);
    EXPECT_EQ(word32(h + 10), 54u);
    EXPECT_EQ(word32(h + 14), 40u);
    b.width = static_cast<int>(word32(h + 18));
    b.height = static_cast<int>(word32(h + 22)); // positive: stored bottom-up
    EXPECT_EQ(word16(h + 26), 1u);
    EXPECT_EQ(word16(h + 28), 24u);
    EXPECT_EQ(word32(h + 30), 0u);
    b.stride = (static_cast<std::uint32_t>(b.width) * 3 + 3) & ~3u;
    EXPECT_EQ(r.size, 54u + b.stride * static_cast<std::uint32_t>(b.height));
    if (r.size != 54u + b.stride * static_cast<std::uint32_t>(b.height)) b.width = b.height = 0;
    b.pixels = h + 54;
    return b;
}

// Red, green and blue of the pixel at (x, y) counted from the top.
std::uint32_t rgbAt(const Bmp& b, int x, int y) {
    const unsigned char* p = b.pixels + (b.height - 1 - y) * b.stride + x * 3;
    return (static_cast<std::uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
}

constexpr std::uint32_t GREY = 0xBFBFBF;

TEST(FaceStripBitmap, Is529By597On191GreyWithRoundFrames) {
    registerGameResources();
    const Bmp b = expectPlainBmp(findResource("BITMAP", "IDB_FACES"));
    ASSERT_EQ(b.width, 529);
    ASSERT_EQ(b.height, 597);
    // The 1-pixel gutters of the frame grid show the dialogs' grey, and so do the corners of
    // every frame, since each picture is a disc; the middles are drawn on.
    for (int f = 0; f < 24; ++f) {
        SCOPED_TRACE(f);
        const int x = 1 + 88 * (f % 6), y = 1 + 88 * (f / 6);
        EXPECT_EQ(rgbAt(b, x - 1, y + 43), GREY);
        EXPECT_EQ(rgbAt(b, x + 43, y - 1), GREY);
        EXPECT_EQ(rgbAt(b, x, y), GREY);
        EXPECT_EQ(rgbAt(b, x + 86, y), GREY);
        EXPECT_EQ(rgbAt(b, x, y + 86), GREY);
        EXPECT_NE(rgbAt(b, x + 43, y + 43), GREY);
    }
    // The banners sit on the same grey, with their pictures inside their rectangles.
    struct Banner {
        int x, y, w, h;
    };
    for (const Banner& r :
         {Banner{108, 367, 327, 66}, Banner{104, 505, 400, 40}, Banner{100, 557, 400, 40}}) {
        SCOPED_TRACE(r.y);
        EXPECT_EQ(rgbAt(b, r.x, r.y), GREY);
        int drawn = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x)
                drawn += rgbAt(b, x, y) != GREY;
        }
        EXPECT_GT(drawn, r.w * r.h / 20);
    }
}

// The strip is an animation: every frame moves on from the one before it, so no tick of the
// dialog's timer shows a still picture (the spin's 30 ms steps would otherwise stutter).
TEST(FaceStripBitmap, EveryFrameDiffersFromTheNext) {
    registerGameResources();
    const Bmp b = expectPlainBmp(findResource("BITMAP", "IDB_FACES"));
    ASSERT_EQ(b.width, 529);
    for (int f = 0; f + 1 < 24; ++f) {
        if (f == 10) continue; // the monogram may rest in its last two frames
        const int x0 = 1 + 88 * (f % 6), y0 = 1 + 88 * (f / 6);
        const int x1 = 1 + 88 * ((f + 1) % 6), y1 = 1 + 88 * ((f + 1) / 6);
        int differ = 0;
        for (int y = 0; y < 87; ++y) {
            for (int x = 0; x < 87; ++x)
                differ += rgbAt(b, x0 + x, y0 + y) != rgbAt(b, x1 + x, y1 + y);
        }
        EXPECT_GT(differ, 100) << "frames " << f << " and " << f + 1;
    }
}

TEST(GameIcon, IsARedTileAtEverySize) {
    registerGameResources();
    struct Case {
        const char* name;
        int size;
    };
    for (const Case& c : {Case{"108", 32}, Case{"108_16", 16}, Case{"108_48", 48}}) {
        SCOPED_TRACE(c.name);
        const Bmp b = expectPlainBmp(findResource("ICON", c.name));
        ASSERT_EQ(b.width, c.size);
        ASSERT_EQ(b.height, c.size);
        // Mostly red, with black strokes for the frame and the face.
        int red = 0, dark = 0;
        for (int y = 0; y < c.size; ++y) {
            for (int x = 0; x < c.size; ++x) {
                const std::uint32_t p = rgbAt(b, x, y);
                red += p == 0xFF0000;
                dark += (p >> 16) < 64 && ((p >> 8) & 0xff) < 64 && (p & 0xff) < 64;
            }
        }
        EXPECT_GT(red, c.size * c.size / 3);
        EXPECT_GT(dark, c.size * 2);
    }
}

} // namespace
