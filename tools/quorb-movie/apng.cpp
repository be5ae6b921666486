// Writing animated PNG files on zlib.
#include "tools/quorb-movie/apng.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr unsigned char SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int FILTER_SUB = 1;
// A frame's delay is a 16-bit count of thousandths of a second.
constexpr std::uint32_t DELAY_MAX_MS = 65535;

// Writes the most significant byte first, the order PNG uses for its integers: the shift runs 24,
// 16, 8, 0, so 1000 (0x3E8) goes out as 00 00 03 E8.
void putBig32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Keeps only the low 16 bits, so a larger value must be clamped by the caller, as frameControl
// does with the delay.
void putBig16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
    out.push_back(static_cast<char>(value & 0xFF));
}

// The length counts the data alone, while the checksum covers the four type letters and the data;
// readers reject a chunk where either is off.
void putChunk(std::string& out, const char type[5], const std::string& data) {
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    putBig32(out, static_cast<std::uint32_t>(crc));
}

// The smallest rectangle holding every pixel that differs; the whole surface without a before.
Rect changedArea(const Surface& surface, const Surface* before) {
    // Pictures of different sizes cannot be compared index by index, so the frame is then kept
    // whole.
    if (!before || before->width != surface.width || before->height != surface.height)
        return {0, 0, surface.width, surface.height};
    // Starts inside out, so the first differing pixel sets all four edges. If none differs, right
    // stays 0, which the test after the loop catches.
    Rect r{surface.width, surface.height, 0, 0};
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * surface.width + x;
            if (surface.pixels[i] == before->pixels[i]) continue;
            r.left = std::min(r.left, x);
            r.top = std::min(r.top, y);
            // Right and bottom are exclusive: a single change at (5, 3) gives {5, 3, 6, 4}, one
            // pixel wide and high.
            r.right = std::max(r.right, x + 1);
            r.bottom = std::max(r.bottom, y + 1);
        }
    // An animation frame may not have zero width or height, so an unchanged picture still needs a
    // pixel to carry its delay.
    if (r.right <= r.left) return {0, 0, 1, 1}; // nothing changed: one pixel, as it was
    return r;
}

// The area's rows as RGB, each with the Sub filter (flat colours compress to almost nothing).
std::string filteredRows(const Surface& surface, Rect area) {
    std::string rows;
    std::size_t stride = static_cast<std::size_t>(area.right - area.left) * 3;
    rows.reserve((stride + 1) * static_cast<std::size_t>(area.bottom - area.top));
    std::string line(stride, '\0');
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = 0; x < area.right - area.left; ++x) {
            Colour c = surface.pixels[static_cast<std::size_t>(y) * surface.width + area.left + x];
            line[3 * x] = static_cast<char>(redOf(c));
            line[3 * x + 1] = static_cast<char>(greenOf(c));
            line[3 * x + 2] = static_cast<char>(blueOf(c));
        }
        // Each row opens with its filter type, which is the extra byte per row in the reserve
        // above.
        rows.push_back(static_cast<char>(FILTER_SUB));
        for (std::size_t i = 0; i < stride; ++i) {
            // The neighbour is the same channel one pixel back, taken from the unfiltered line;
            // the first pixel counts it as 0. The difference wraps modulo 256: 4 after 250 is
            // stored as 10.
            unsigned char left = i >= 3 ? static_cast<unsigned char>(line[i - 3]) : 0;
            rows.push_back(static_cast<char>(static_cast<unsigned char>(line[i]) - left));
        }
    }
    return rows;
}

std::string compressed(const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()), 9);
    // The buffer was sized for the worst case; compress2 has put the real length in size, and the
    // unused tail is cut off.
    out.resize(size);
    return out;
}

std::string frameControl(std::uint32_t sequence, const ApngFrames& frames, std::size_t index) {
    std::string data;
    putBig32(data, sequence);
    const Rect& area = frames.areas[index];
    putBig32(data, static_cast<std::uint32_t>(area.right - area.left));
    putBig32(data, static_cast<std::uint32_t>(area.bottom - area.top));
    putBig32(data, static_cast<std::uint32_t>(area.left));
    putBig32(data, static_cast<std::uint32_t>(area.top));
    putBig16(data, std::min(frames.delaysMs[index], DELAY_MAX_MS));
    // The delay is a fraction of a second, and this is its denominator. A frame of 70000 ms is
    // held to 65535/1000.
    putBig16(data, 1000);
    data.push_back(0); // dispose: none, so the next frame draws over this one
    data.push_back(0); // blend: source
    return data;
}

} // namespace

void addApngFrame(ApngFrames& frames, const Surface& surface, const Surface* before,
                  std::uint32_t delayMs) {
    if (frames.images.empty()) {
        frames.width = surface.width;
        frames.height = surface.height;
        before = nullptr; // the first frame is the whole picture, as the PNG image itself
    }
    Rect area = changedArea(surface, before);
    // The three lists grow together, so one index finds a frame's area, rows and delay.
    frames.areas.push_back(area);
    frames.images.push_back(compressed(filteredRows(surface, area)));
    frames.delaysMs.push_back(delayMs);
}

std::string apngBytes(const ApngFrames& frames) {
    std::string out(reinterpret_cast<const char*>(SIGNATURE), sizeof SIGNATURE);
    std::string header;
    putBig32(header, static_cast<std::uint32_t>(frames.width));
    putBig32(header, static_cast<std::uint32_t>(frames.height));
    // The length is given because the string holds zero bytes, at which it would otherwise end.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, filters, no interlace
    putChunk(out, "IHDR", header);
    std::string control;
    putBig32(control, static_cast<std::uint32_t>(frames.images.size()));
    putBig32(control, 1); // played once
    putChunk(out, "acTL", control);
    // One counter numbers the fcTL and fdAT chunks together, without gaps. Three frames give fcTL
    // 0, then fcTL 1 and fdAT 2, then fcTL 3 and fdAT 4; IDAT takes no number.
    std::uint32_t sequence = 0;
    for (std::size_t i = 0; i < frames.images.size(); ++i) {
        putChunk(out, "fcTL", frameControl(sequence++, frames, i));
        if (i == 0) {
            putChunk(out, "IDAT", frames.images[i]);
            continue;
        }
        std::string data;
        putBig32(data, sequence++);
        data += frames.images[i];
        putChunk(out, "fdAT", data);
    }
    putChunk(out, "IEND", "");
    return out;
}
