// Reading BMP files: the kinds we write, and files that are cut short or lie about their size.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/bmp.h"

namespace {

// Builds small BMP files in memory and checks what readBmp makes of them. makeBmp lays out the
// header fields and pixels with put16 and put32, low byte first, from a formula that gives each
// pixel a predictable colour. The tests then read such a file as it is, with one header field
// replaced, cut at every length, or with random bytes changed. A rejected file must leave the
// caller's surface as it was.
void put16(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}

// A w x h image whose pixel (x, y) is rgb(x * 10, y * 10, x + y), written as a BMP file.
std::vector<unsigned char> makeBmp(int w, int h, int bits, bool topDown) {
    int bpp = bits / 8;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes make 15, and (15 + 3) / 4 * 4
    // gives 16.
    int stride = (w * bpp + 3) / 4 * 4;
    // The 54 bytes are the 14-byte file header and the 40-byte info header. Fields not set below
    // stay zero, among them the compression word at 30, which means uncompressed.
    std::vector<unsigned char> b(54 + static_cast<std::size_t>(stride) * h, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(w));
    // A negative height marks a file whose rows run from the top down; -3 is stored as 0xFFFFFFFD.
    put32(b, 22, static_cast<std::uint32_t>(topDown ? -h : h));
    put16(b, 26, 1);
    put16(b, 28, static_cast<std::uint32_t>(bits));
    for (int y = 0; y < h; ++y) {
        // Bottom-up files store the last row first, so in a height of 3 the picture's row 0 is
        // stored as row 2.
        int row = topDown ? y : h - 1 - y;
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &b[54 + static_cast<std::size_t>(row) * stride + x * bpp];
            // BMP stores blue, green, red, so the red part of the colour comes last.
            p[0] = static_cast<unsigned char>(x + y);
            p[1] = static_cast<unsigned char>(y * 10);
            p[2] = static_cast<unsigned char>(x * 10);
            if (bpp == 4) p[3] = 0xAA; // alpha, ignored
        }
    }
    return b;
}

TEST(Bmp, ReadsEachLayoutIntoTheSamePixels) {
    struct Case {
        int w, h, bits;
        bool topDown;
    };
    // Odd widths exercise the row padding of 24-bit images.
    for (Case c : {Case{5, 3, 24, false}, Case{5, 3, 24, true}, Case{4, 4, 32, false},
                   Case{3, 7, 32, true}, Case{1, 1, 24, false}}) {
        std::vector<unsigned char> file = makeBmp(c.w, c.h, c.bits, c.topDown);
        Surface s;
        ASSERT_TRUE(readBmp(file.data(), file.size(), s)) << c.w << "x" << c.h << " " << c.bits;
        // The sizes are asserted before the loop so that pixelAt is not asked for pixels the
        // surface lacks.
        ASSERT_EQ(s.width, c.w);
        ASSERT_EQ(s.height, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                EXPECT_EQ(pixelAt(s, x, y), rgb(x * 10, y * 10, x + y)) << x << "," << y;
    }
}

TEST(Bmp, RejectsWhatItDoesNotUnderstandAndLeavesTheSurfaceAlone) {
    std::vector<unsigned char> good = makeBmp(3, 2, 24, false);
    struct Case {
        const char* what;
        std::size_t at;
        int width; // 2 or 4 bytes
        std::uint32_t value;
    };
    // Each entry spoils one field. The magic becomes "CM", as only its low byte changes;
    // 0x80000000 is the one height whose negation does not fit an int; and three times 0x7FFFFFFF
    // no longer fits 32 bits.
    const Case cases[] = {
        {"magic", 0, 2, 0x4D42 + 1},
        {"8 bits", 28, 2, 8},
        {"16 bits", 28, 2, 16},
        {"compressed", 30, 4, 1},
        {"two planes", 26, 2, 2},
        {"zero width", 18, 4, 0},
        {"negative width", 18, 4, 0xFFFFFFFFu},
        {"zero height", 22, 4, 0},
        {"smallest height", 22, 4, 0x80000000u},
        {"huge width", 18, 4, 0x7FFFFFFFu},
        {"small header", 14, 4, 12},
        {"pixels past the end", 10, 4, 0xFFFFFF00u},
        {"pixels inside the header", 10, 4, 20},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bad = good;
        if (c.width == 2)
            put16(bad, c.at, c.value);
        else
            put32(bad, c.at, c.value);
        // A surface with known content, so that any change made before the rejection would show.
        Surface s = makeSurface(2, 2, rgb(1, 2, 3));
        EXPECT_FALSE(readBmp(bad.data(), bad.size(), s)) << c.what;
        EXPECT_EQ(s.width, 2) << c.what;
        EXPECT_EQ(pixelAt(s, 1, 1), rgb(1, 2, 3)) << c.what;
    }
    Surface s;
    EXPECT_FALSE(readBmp(nullptr, 100, s));
}

TEST(Bmp, EveryTruncationIsRejectedExceptTheLastRowsPadding) {
    std::vector<unsigned char> file = makeBmp(5, 3, 24, false); // stride 16, rows of 15 bytes
    for (std::size_t n = 0; n < file.size(); ++n) {
        std::vector<unsigned char> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
        Surface s;
        bool read = readBmp(cut.data(), cut.size(), s);
        // The file has 54 + 3 * 16 = 102 bytes and the last row's pixels end at 101. The loop
        // stops before the full length, so 101 is the only length that may be read.
        EXPECT_EQ(read, n >= file.size() - 1) << n;
    }
}

TEST(Bmp, RandomDamageNeverReadsOutOfBounds) {
    // Under the sanitizers any read past the buffer fails this test.
    std::mt19937 random(20261231);
    const std::vector<unsigned char> seeds[] = {makeBmp(7, 5, 24, false), makeBmp(6, 4, 32, true)};
    for (int round = 0; round < 20000; ++round) {
        std::vector<unsigned char> file = seeds[round % 2];
        int damage = 1 + static_cast<int>(random() % 6);
        for (int i = 0; i < damage; ++i) {
            // About three in four changes hit the 54 header bytes, where sizes and offsets are;
            // the others may land anywhere in the file.
            std::size_t at = random() % 64 < 48 ? random() % 54 : random() % file.size();
            file[at] = static_cast<unsigned char>(random());
        }
        // About one file in eight is also cut to a random shorter length, possibly to nothing.
        file.resize(random() % 8 == 0 ? random() % file.size() : file.size());
        std::vector<unsigned char> exact(file); // its own allocation, so overreads are caught
        Surface s;
        // Either result is allowed, since damage to pixel bytes alone leaves a readable file; but
        // a surface that was read must have one stored value per pixel.
        if (readBmp(exact.data(), exact.size(), s)) {
            ASSERT_GT(s.width, 0);
            ASSERT_GT(s.height, 0);
            ASSERT_EQ(s.pixels.size(), static_cast<std::size_t>(s.width) * s.height);
        }
    }
}

} // namespace
