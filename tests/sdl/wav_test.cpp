// Reading WAVE files: our own sounds, and files that are damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/wav.h"
#include "resources/game_resources.h"

namespace {
using Bytes = std::vector<unsigned char>;

// Low byte first, whatever the host's own order, since the shifts work on the value: 22050
// (0x5622) goes out as 22 56 00 00.
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Keeps only the low 16 bits of the int, so the tag 0xFFFE goes out as FE FF.
void put16(Bytes& b, int v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
void putId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(id[i]));
}
// Appends one byte at a time: g++ 12 warns wrongly about range inserts into small vectors.
void append(Bytes& b, const Bytes& more) {
    for (unsigned char c : more)
        b.push_back(c);
}

// The cases fill this by position, as in {1, 2, 22050, 16}, so the order of the fields matters. An
// empty {} gives 16-bit mono PCM at 22050 Hz, which the reader must accept.
struct Format {
    int tag = 1;
    int channels = 1;
    std::uint32_t rate = 22050;
    int bits = 16;
};

Bytes fmtChunk(const Format& f) {
    Bytes b;
    putId(b, "fmt ");
    // The extensible form adds 24 bytes to the plain 16: the 2-byte length written below, and the
    // 22 bytes it counts (2 + 4 + 2 + 14).
    put32(b, f.tag == 0xFFFE ? 40 : 16);
    put16(b, f.tag);
    put16(b, f.channels);
    put32(b, f.rate);
    // Bytes per second: 22050 * 2 * 16 / 8 = 88200 for stereo. The sum is unsigned, so the absurd
    // rate 0xFFFFFFFF wraps round without undefined behaviour.
    put32(b, f.rate * f.channels * f.bits / 8);
    put16(b, f.channels * f.bits / 8);
    put16(b, f.bits);
    if (f.tag == 0xFFFE) {
        put16(b, 22);
        put16(b, f.bits);
        // The speaker mask, with one bit for each channel: two bits set for stereo, one otherwise.
        put32(b, f.channels == 2 ? 3 : 4);
        put16(b, 1); // PCM sub-format
        for (int i = 0; i < 14; ++i)
            b.push_back(0);
    }
    return b;
}

// The claimed size is kept apart from the body so that a test can make a chunk lie about its
// length.
Bytes chunk(const char* id, const Bytes& body, std::uint32_t claimed) {
    Bytes b;
    putId(b, id);
    put32(b, claimed);
    append(b, body);
    // RIFF chunks start at even offsets. The pad byte follows the real length of the body and is
    // not counted in the claimed size.
    if (body.size() % 2) b.push_back(0);
    return b;
}

Bytes wave(const std::vector<Bytes>& chunks) {
    Bytes body;
    putId(body, "WAVE");
    for (const Bytes& c : chunks)
        append(body, c);
    Bytes b;
    putId(b, "RIFF");
    // Counts "WAVE" and the chunks, but not the 8 bytes of "RIFF" and this size itself.
    put32(b, static_cast<std::uint32_t>(body.size()));
    append(b, body);
    return b;
}

// A pattern that shows where a reader landed: byte 3 is 21, and values wrap at 256, so byte 37 is
// 3.
Bytes samples(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>(i * 7);
    return b;
}

Bytes plainWave(const Format& f, std::size_t sampleBytes) {
    Bytes data = samples(sampleBytes);
    return wave({fmtChunk(f), chunk("data", data, static_cast<std::uint32_t>(data.size()))});
}
} // namespace

TEST(Wav, ReadsOurSoundFormats) {
    struct Case {
        const char* what;
        Format format;
    } cases[] = {
        {"mono 22050", {1, 1, 22050, 16}},
        {"stereo 22050", {1, 2, 22050, 16}},
        {"mono 44100", {1, 1, 44100, 16}},
        {"stereo 8000", {1, 2, 8000, 16}},
        {"extensible stereo", {0xFFFE, 2, 48000, 16}},
    };
    for (const Case& c : cases) {
        // 400 bytes are whole frames in mono (2 bytes) and in stereo (4 bytes), so nothing may be
        // cut off.
        Bytes file = plainWave(c.format, 400);
        WavSound sound;
        ASSERT_TRUE(readWav(file.data(), file.size(), sound)) << c.what;
        EXPECT_EQ(sound.channels, c.format.channels) << c.what;
        EXPECT_EQ(sound.sampleRate, static_cast<int>(c.format.rate)) << c.what;
        EXPECT_EQ(sound.sampleBytes, 400u) << c.what;
        // The fourth byte is 3 * 7 = 21 only if samples points exactly at the start of the data,
        // past the longer extensible header too.
        EXPECT_EQ(sound.samples[3], static_cast<unsigned char>(21)) << c.what;
    }
}

TEST(Wav, SkipsOtherChunksAndTheirPadding) {
    Bytes odd = samples(5); // odd length: one pad byte follows
    // A reader that stepped over 5 bytes instead of 6 would look for the format chunk one byte
    // early and miss it.
    Bytes file = wave({chunk("LIST", odd, 5), fmtChunk({}), chunk("fact", samples(4), 4),
                       chunk("data", samples(64), 64)});
    WavSound sound;
    ASSERT_TRUE(readWav(file.data(), file.size(), sound));
    EXPECT_EQ(sound.sampleBytes, 64u);
    // The sound points into the caller's buffer and owns no copy, so the file must outlive it. The
    // data chunk comes last and is even, so it is the final 64 bytes.
    EXPECT_EQ(sound.samples, file.data() + file.size() - 64);
}

TEST(Wav, CutsADataChunkToWholeFramesThatAreThere) {
    // Claims 1000 bytes, holds 202: a stereo frame is 4 bytes, so 200 of them play.
    Bytes file = wave({fmtChunk({1, 2, 22050, 16}), chunk("data", samples(202), 1000)});
    WavSound sound;
    ASSERT_TRUE(readWav(file.data(), file.size(), sound));
    EXPECT_EQ(sound.sampleBytes, 200u);
}

TEST(Wav, RefusesWhatWeCannotPlay) {
    struct Case {
        const char* what;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"not RIFF",
         [] {
             Bytes b = plainWave({}, 16);
             b[0] = 'X';
             return b;
         }()},
        {"not WAVE",
         [] {
             Bytes b = plainWave({}, 16);
             // Offset 8 is the first letter of "WAVE", after "RIFF" and the 4-byte size.
             b[8] = 'A';
             return b;
         }()},
        {"8-bit", plainWave({1, 1, 22050, 8}, 16)},
        {"24-bit", plainWave({1, 2, 22050, 24}, 48)},
        {"float", plainWave({3, 1, 22050, 16}, 16)},
        {"three channels", plainWave({1, 3, 22050, 16}, 48)},
        {"no channels", plainWave({1, 0, 22050, 16}, 16)},
        {"rate zero", plainWave({1, 1, 0, 16}, 16)},
        {"rate absurd", plainWave({1, 1, 0xFFFFFFFF, 16}, 16)},
        {"no data", wave({fmtChunk({})})},
        {"no format", wave({chunk("data", samples(16), 16)})},
        {"short format", wave({chunk("fmt ", samples(12), 12), chunk("data", samples(16), 16)})},
        {"format cut off",
         [] {
             // The file shrinks from 36 bytes to 30, so the format chunk claims 16 bytes and only
             // 10 are there.
             Bytes b = wave({fmtChunk({})});
             b.resize(b.size() - 6);
             return b;
         }()},
    };
    for (const Case& c : cases) {
        WavSound sound;
        EXPECT_FALSE(readWav(c.file.data(), c.file.size(), sound)) << c.what;
        // A refusal must leave the pointer null, even when the format was read before the fault
        // was found.
        EXPECT_EQ(sound.samples, nullptr) << c.what;
    }
    WavSound sound;
    EXPECT_FALSE(readWav(nullptr, 100, sound));
}

// Every prefix and many mangled copies of a good file: whatever comes back stays inside the
// bytes given (the sanitizer build catches any read outside).
TEST(Wav, StaysInsideAnyBytes) {
    Bytes good = wave({chunk("LIST", samples(9), 9), fmtChunk({1, 2, 22050, 16}),
                       chunk("data", samples(120), 120)});
    // An ASSERT returns only from this lambda, so the loops below go on to the next file after a
    // failure.
    auto check = [](const Bytes& file) {
        std::vector<unsigned char> copy(file); // exactly sized, so overreads are caught
        WavSound sound;
        if (readWav(copy.data(), copy.size(), sound)) {
            ASSERT_GE(sound.samples, copy.data());
            ASSERT_LE(sound.samples + sound.sampleBytes, copy.data() + copy.size());
            ASSERT_EQ(sound.sampleBytes % (2 * sound.channels), 0u);
        }
    };
    // From the empty file up to the whole one: 182 bytes, so 183 prefixes.
    for (std::size_t n = 0; n <= good.size(); ++n)
        check(Bytes(good.begin(), good.begin() + n));
    // The fixed seed gives the same files on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 20000; ++round) {
        Bytes file = good;
        int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            std::size_t at = random() % file.size();
            // About a third of the hits write 0xFF, which makes huge values likely when one lands
            // in a size field.
            file[at] = static_cast<unsigned char>(random() % 3 == 0 ? 0xFF : random());
        }
        // About one file in four is also cut short, perhaps to nothing.
        if (random() % 4 == 0) file.resize(random() % file.size());
        check(file);
    }
}

// The game's own sounds read as the player will hear them: 16-bit at 22050 Hz, the click and the
// no-no in mono, the fanfare in stereo.
TEST(Wav, ReadsTheGameSounds) {
    registerGameResources();
    struct Case {
        const char* name;
        int channels;
    } cases[] = {{"IDS_CLICK", 1}, {"IDS_NO_NO", 1}, {"IDS_TADA", 2}};
    for (const Case& c : cases) {
        ResourceData wav = findResource("WAVE", c.name);
        ASSERT_NE(wav.data, nullptr) << c.name;
        WavSound sound;
        ASSERT_TRUE(readWav(wav.data, wav.size, sound)) << c.name;
        EXPECT_EQ(sound.channels, c.channels) << c.name;
        EXPECT_EQ(sound.sampleRate, 22050) << c.name;
        // Two bytes a sample: a second is 44100 bytes in mono and 88200 in stereo.
        double seconds = static_cast<double>(sound.sampleBytes) / (2.0 * c.channels * 22050);
        EXPECT_GT(seconds, 0.1) << c.name;
        EXPECT_LT(seconds, 2.0) << c.name;
    }
}
