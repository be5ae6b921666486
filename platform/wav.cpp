// Reading the game's own WAVE sounds into samples.
#include "platform/wav.h"

#include <cstdint>
#include <cstring>

namespace {
constexpr int WAV_FORMAT_PCM = 1;
constexpr int WAV_FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int WAV_MAX_RATE = 384000;

std::uint32_t read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

int read16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

bool sameId(const unsigned char* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

// The "fmt " chunk: format tag, channels, rate, byte rate, block align, bits per sample,
// and for the extensible form the sub-format whose first two bytes are the real tag.
bool readFormat(const unsigned char* p, std::size_t size, WavSound& sound, int& blockAlign) {
    if (size < 16) return false;
    int tag = read16(p);
    if (tag == WAV_FORMAT_EXTENSIBLE) {
        if (size < 26) return false;
        tag = read16(p + 24);
    }
    int channels = read16(p + 2);
    std::uint32_t rate = read32(p + 4);
    int bits = read16(p + 14);
    if (tag != WAV_FORMAT_PCM || bits != 16 || (channels != 1 && channels != 2)) return false;
    if (rate == 0 || rate > WAV_MAX_RATE) return false;
    sound.channels = channels;
    sound.sampleRate = static_cast<int>(rate);
    blockAlign = channels * 2;
    return true;
}
} // namespace

bool readWav(const unsigned char* data, std::size_t size, WavSound& sound) {
    sound = WavSound{};
    if (!data || size < 12 || !sameId(data, "RIFF") || !sameId(data + 8, "WAVE")) return false;

    // The RIFF size is often wrong in files written by hand; the buffer's size is what counts.
    bool haveFormat = false;
    int blockAlign = 0;
    const unsigned char* samples = nullptr;
    std::size_t sampleBytes = 0;
    std::size_t at = 12;
    while (size - at >= 8) {
        const unsigned char* chunk = data + at;
        std::size_t room = size - at - 8;
        std::size_t chunkSize = read32(chunk + 4);
        if (chunkSize > room) chunkSize = room;
        if (sameId(chunk, "fmt ") && !haveFormat) {
            if (!readFormat(chunk + 8, chunkSize, sound, blockAlign)) return false;
            haveFormat = true;
        } else if (sameId(chunk, "data") && !samples) {
            samples = chunk + 8;
            sampleBytes = chunkSize;
        }
        // Chunks are padded to an even length; the pad byte may be missing at the very end.
        std::size_t step = chunkSize + (chunkSize & 1);
        if (step > room) break;
        at += 8 + step;
    }
    if (!haveFormat || !samples) {
        sound = WavSound{};
        return false;
    }
    sound.samples = samples;
    sound.sampleBytes = sampleBytes - sampleBytes % static_cast<std::size_t>(blockAlign);
    return true;
}
