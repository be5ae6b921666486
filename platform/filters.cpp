// A bitmap: in each row, blue and red less green, then each byte less the one of the pixel on
// its left. A sound: each channel's third differences, then the low bytes before the high ones.
// Every filtered byte is stored with BIAS added, so that a stretch with no change is not a run of
// zeros: the web build's linker leaves zeros out of the program's data, cutting it into
// thousands of pieces that compress far worse than the whole. The headers stay as they are, so
// both directions read the same layout from them.
#include "platform/filters.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
std::uint32_t read32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
unsigned read16(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}

// Where an uncompressed 24-bit bitmap's pixels are; rows 0 for any other file.
struct Pixels {
    std::size_t start = 0, rowBytes = 0, stride = 0, rows = 0;
};
Pixels pixelsOf(const std::vector<unsigned char>& b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || read32(b, 14) < 40) return {};
    if (read16(b, 28) != 24 || read32(b, 30) != 0) return {};
    std::size_t width = read32(b, 18);
    auto height = static_cast<std::int32_t>(read32(b, 22));
    std::size_t rows = height < 0 ? 0u - static_cast<std::uint32_t>(height) : height;
    std::size_t start = read32(b, 10);
    std::size_t stride = (width * 3 + 3) & ~std::size_t{3};
    // The pixels start after the headers, which must stay as they are.
    if (width == 0 || width > 1u << 16 || rows > 1u << 16 || start < 54 || start > b.size() ||
        (b.size() - start) / stride < rows)
        return {};
    return {start, width * 3, stride, rows};
}

// Where a 16-bit PCM sound's samples are (right after a 44-byte header); count 0 otherwise.
struct Samples {
    std::size_t start = 0, count = 0, channels = 0;
};
Samples samplesOf(const std::vector<unsigned char>& b) {
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVEfmt ", 8) ||
        std::memcmp(&b[36], "data", 4))
        return {};
    unsigned channels = read16(b, 22);
    if (read16(b, 20) != 1 || read16(b, 34) != 16 || channels == 0) return {};
    std::size_t count = std::min<std::size_t>(read32(b, 40), b.size() - 44) / 2;
    return {44, count, channels};
}

constexpr unsigned char BIAS = 128;

void filterRow(unsigned char* row, std::size_t bytes) {
    for (std::size_t i = 0; i + 2 < bytes; i += 3) {
        row[i] -= row[i + 1];
        row[i + 2] -= row[i + 1];
    }
    for (std::size_t i = bytes; i-- > 3;)
        row[i] -= row[i - 3];
    for (std::size_t i = 0; i < bytes; ++i)
        row[i] += BIAS;
}

void unfilterRow(unsigned char* row, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i)
        row[i] -= BIAS;
    for (std::size_t i = 3; i < bytes; ++i)
        row[i] += row[i - 3];
    for (std::size_t i = 0; i + 2 < bytes; i += 3) {
        row[i] += row[i + 1];
        row[i + 2] += row[i + 1];
    }
}

constexpr int ORDER = 3; // third differences: the sounds' samples follow smooth curves

// The differencing is done on the samples in place, the byte split through a copy.
void filterSamples(unsigned char* at, const Samples& s) {
    std::vector<std::uint16_t> v(s.count);
    for (std::size_t i = 0; i < s.count; ++i)
        v[i] = static_cast<std::uint16_t>(at[2 * i] | at[2 * i + 1] << 8);
    for (int pass = 0; pass < ORDER; ++pass)
        for (std::size_t i = s.count; i-- > s.channels;)
            v[i] = static_cast<std::uint16_t>(v[i] - v[i - s.channels]);
    for (std::size_t i = 0; i < s.count; ++i) {
        at[i] = static_cast<unsigned char>(v[i] + BIAS);
        at[s.count + i] = static_cast<unsigned char>((v[i] >> 8) + BIAS);
    }
}

void unfilterSamples(unsigned char* at, const Samples& s) {
    std::vector<std::uint16_t> v(s.count);
    for (std::size_t i = 0; i < s.count; ++i) {
        unsigned low = (at[i] - BIAS) & 255, high = (at[s.count + i] - BIAS) & 255;
        v[i] = static_cast<std::uint16_t>(low | high << 8);
    }
    for (int pass = 0; pass < ORDER; ++pass)
        for (std::size_t i = s.channels; i < s.count; ++i)
            v[i] = static_cast<std::uint16_t>(v[i] + v[i - s.channels]);
    for (std::size_t i = 0; i < s.count; ++i) {
        at[2 * i] = static_cast<unsigned char>(v[i]);
        at[2 * i + 1] = static_cast<unsigned char>(v[i] >> 8);
    }
}
} // namespace

bool filterResource(std::vector<unsigned char>& bytes) {
    if (Pixels p = pixelsOf(bytes); p.rows) {
        for (std::size_t r = 0; r < p.rows; ++r)
            filterRow(&bytes[p.start + r * p.stride], p.rowBytes);
        return true;
    }
    if (Samples s = samplesOf(bytes); s.count) {
        filterSamples(&bytes[s.start], s);
        return true;
    }
    return false;
}

bool unfilterResource(std::vector<unsigned char>& bytes) {
    if (Pixels p = pixelsOf(bytes); p.rows) {
        for (std::size_t r = 0; r < p.rows; ++r)
            unfilterRow(&bytes[p.start + r * p.stride], p.rowBytes);
        return true;
    }
    if (Samples s = samplesOf(bytes); s.count) {
        unfilterSamples(&bytes[s.start], s);
        return true;
    }
    return false;
}
