// The filters quorb-embed runs on the bitmaps and sounds before it stores them: each kind they
// know comes back byte for byte (row padding, an upside-down bitmap, a stereo sound with an odd
// byte at its end), and every other file is left as it is, whichever way it is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/filters.h"
#include "platform/resources.h"

namespace {
void put16(std::vector<unsigned char>& b, std::size_t at, unsigned v) {
    b[at] = v & 255;
    b[at + 1] = (v >> 8) & 255;
}
void put32(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xffff);
    put16(b, at + 2, v >> 16);
}

// An uncompressed bitmap of the given size and depth, its pixels a pattern with every value.
std::vector<unsigned char> bitmap(int width, int height, unsigned bits) {
    std::size_t stride = (width * bits / 8 + 3) & ~3u;
    std::vector<unsigned char> b(54 + stride * (height < 0 ? -height : height));
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    put32(b, 10, 54);
    put32(b, 14, 40);
    put32(b, 18, static_cast<std::uint32_t>(width));
    put32(b, 22, static_cast<std::uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, bits);
    for (std::size_t i = 54; i < b.size(); ++i)
        b[i] = static_cast<unsigned char>(i * 37 + i / 7);
    return b;
}

// A PCM sound's header and samples (and extra bytes), the samples a pattern with large jumps.
std::vector<unsigned char> sound(unsigned channels, unsigned bits, std::size_t samples,
                                 std::size_t extra = 0) {
    std::vector<unsigned char> b(44 + samples * 2 + extra);
    std::string head = "RIFF....WAVEfmt ";
    std::copy(head.begin(), head.end(), b.begin());
    put32(b, 16, 16);
    put16(b, 20, 1);
    put16(b, 22, channels);
    put16(b, 34, bits);
    std::copy_n("data", 4, &b[36]);
    put32(b, 40, static_cast<std::uint32_t>(samples * 2 + extra));
    for (std::size_t i = 44; i < b.size(); ++i)
        b[i] = static_cast<unsigned char>(i * i * 13 + 5);
    return b;
}
} // namespace

TEST(Filters, TheKindsTheyKnowComeBackByteForByte) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"a bitmap with padded rows", bitmap(5, 3, 24)},
        {"an upside-down bitmap", bitmap(8, -4, 24)},
        {"a one-pixel bitmap", bitmap(1, 1, 24)},
        {"a stereo sound with an odd byte", sound(2, 16, 101, 1)},
        {"a mono sound of one sample", sound(1, 16, 1)},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = c.bytes;
        ASSERT_TRUE(filterResource(bytes)) << c.what;
        EXPECT_EQ(bytes.size(), c.bytes.size()) << c.what;
        ASSERT_TRUE(unfilterResource(bytes)) << c.what;
        EXPECT_EQ(bytes, c.bytes) << c.what;
    }
    // The filter does change the samples and the pixels, and leaves the headers alone.
    std::vector<unsigned char> pixels = bitmap(9, 9, 24), samples = sound(1, 16, 50);
    filterResource(pixels);
    filterResource(samples);
    EXPECT_NE(pixels, bitmap(9, 9, 24));
    EXPECT_NE(samples, sound(1, 16, 50));
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.begin() + 54, bitmap(9, 9, 24).begin()));
    EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + 44, sound(1, 16, 50).begin()));
}

TEST(Filters, OtherFilesAreLeftAsTheyAre) {
    std::vector<unsigned char> shortRows = bitmap(4, 4, 24);
    shortRows.resize(shortRows.size() - 1); // a row's worth of pixels missing
    std::vector<unsigned char> compressed = bitmap(4, 4, 24);
    put32(compressed, 30, 1);
    std::vector<unsigned char> pixelsInHeader = bitmap(4, 4, 24);
    put32(pixelsInHeader, 10, 20);
    std::vector<unsigned char> headerCutShort = sound(1, 16, 0);
    headerCutShort.resize(30);
    std::string text = "BM but no bitmap at all";
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"an 8-bit bitmap", bitmap(4, 4, 8)},
        {"a 32-bit bitmap", bitmap(4, 4, 32)},
        {"a bitmap cut short", shortRows},
        {"a compressed bitmap", compressed},
        {"a bitmap whose pixels would start in its header", pixelsInHeader},
        {"an 8-bit sound", sound(1, 8, 20)},
        {"a sound of no channels", sound(0, 16, 20)},
        {"a header cut short", headerCutShort},
        {"a text", std::vector<unsigned char>(text.begin(), text.end())},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = c.bytes;
        EXPECT_FALSE(filterResource(bytes)) << c.what;
        EXPECT_EQ(bytes, c.bytes) << c.what;
        EXPECT_FALSE(unfilterResource(bytes)) << c.what;
        EXPECT_EQ(bytes, c.bytes) << c.what;
    }
}

// The web page's resources are filtered and not deflated; the program's are both.
TEST(Filters, AFilteredResourceIsFoundAsTheFileItWasMadeFrom) {
    static const std::vector<unsigned char> file = sound(2, 16, 64);
    static std::vector<unsigned char> stored = file;
    ASSERT_TRUE(filterResource(stored));
    registerPackedResource("WAVE", "T_FILTERED", stored.data(), stored.size(), file.size(),
                           PACKED_FILTER);
    ResourceData r = findResource("WAVE", "T_FILTERED");
    EXPECT_EQ(std::vector<unsigned char>(r.data, r.data + r.size), file);
    // Marked filtered but of no kind the filter knows: damaged, so found empty.
    static const unsigned char text[] = "not a sound";
    registerPackedResource("WAVE", "T_NOT_FILTERED", text, sizeof text, sizeof text, PACKED_FILTER);
    EXPECT_EQ(findResource("WAVE", "T_NOT_FILTERED").size, 0u);
}
