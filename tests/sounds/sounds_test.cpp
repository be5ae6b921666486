// The committed sounds: short, clean PCM waves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
int sample(const unsigned char* p) {
    return static_cast<std::int16_t>(word16(p));
}

// The sounds the game plays, as the player's speakers get them: plain PCM that any mixer takes,
// the length the moment wants, and never a clipped or clicking edge.
TEST(GameSounds, AreShortCleanPcmWaves) {
    registerGameResources();
    struct Case {
        const char* name;
        int channels;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"IDS_CLICK", 1, 0.15, 0.25},
        {"IDS_NO_NO", 1, 0.6, 0.8},
        {"IDS_TADA", 2, 1.2, 1.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResourceData wav = findResource("WAVE", c.name);
        ASSERT_GT(wav.size, 44u);
        const unsigned char* h = wav.data;
        EXPECT_EQ(std::memcmp(h, "RIFF", 4), 0);
        EXPECT_EQ(word32(h + 4), wav.size - 8);
        EXPECT_EQ(std::memcmp(h + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(word32(h + 16), 16u);
        EXPECT_EQ(word16(h + 20), 1u); // PCM
        EXPECT_EQ(word16(h + 22), c.channels);
        EXPECT_EQ(word32(h + 24), 22050u);
        EXPECT_EQ(word32(h + 28), 22050u * 2 * c.channels);
        EXPECT_EQ(word16(h + 32), 2 * c.channels);
        EXPECT_EQ(word16(h + 34), 16u);
        EXPECT_EQ(std::memcmp(h + 36, "data", 4), 0);
        const std::uint32_t bytes = word32(h + 40);
        ASSERT_EQ(bytes, wav.size - 44);
        ASSERT_EQ(bytes % (2 * c.channels), 0u);

        const double duration = bytes / (2.0 * c.channels) / 22050.0;
        EXPECT_GE(duration, c.minSeconds);
        EXPECT_LE(duration, c.maxSeconds);

        const unsigned char* pcm = h + 44;
        const std::size_t samples = bytes / 2;
        int peak = 0;
        for (std::size_t i = 0; i < samples; ++i) {
            peak = std::max(peak, std::abs(sample(pcm + 2 * i)));
        }
        EXPECT_GT(peak, 8000) << "audible";
        EXPECT_LT(peak, 32000) << "headroom, no clipping";
        // Soft edges: the first and last frames are (near) silence.
        for (int k = 0; k < c.channels; ++k) {
            EXPECT_LE(std::abs(sample(pcm + 2 * k)), 64);
            EXPECT_LE(std::abs(sample(pcm + 2 * (samples - c.channels + k))), 64);
        }
    }
}

} // namespace
