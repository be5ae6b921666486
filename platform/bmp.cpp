// Reading the game's own BMP pictures into surfaces.
#include "platform/bmp.h"

#include <cstdint>

namespace {
// Every read goes through these, so no byte past `size` is ever touched.
bool readU16(const unsigned char* data, std::size_t size, std::size_t at, std::uint32_t& v) {
    if (at > size || size - at < 2) return false;
    v = static_cast<std::uint32_t>(data[at]) | (static_cast<std::uint32_t>(data[at + 1]) << 8);
    return true;
}

bool readU32(const unsigned char* data, std::size_t size, std::size_t at, std::uint32_t& v) {
    if (at > size || size - at < 4) return false;
    v = static_cast<std::uint32_t>(data[at]) | (static_cast<std::uint32_t>(data[at + 1]) << 8) |
        (static_cast<std::uint32_t>(data[at + 2]) << 16) |
        (static_cast<std::uint32_t>(data[at + 3]) << 24);
    return true;
}

constexpr std::size_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t INFO_HEADER_SIZE = 40; // and the larger versions that extend it
constexpr std::uint32_t UNCOMPRESSED = 0;
constexpr std::int64_t MAX_SIDE = 32768;
} // namespace

bool readBmp(const unsigned char* data, std::size_t size, Surface& out) {
    if (!data || size < FILE_HEADER_SIZE || data[0] != 'B' || data[1] != 'M') return false;
    std::uint32_t pixelOffset = 0, headerSize = 0, rawWidth = 0, rawHeight = 0;
    std::uint32_t planes = 0, bits = 0, compression = 0;
    if (!readU32(data, size, 10, pixelOffset) || !readU32(data, size, 14, headerSize)) return false;
    if (headerSize < INFO_HEADER_SIZE) return false;
    if (!readU32(data, size, 18, rawWidth) || !readU32(data, size, 22, rawHeight) ||
        !readU16(data, size, 26, planes) || !readU16(data, size, 28, bits) ||
        !readU32(data, size, 30, compression))
        return false;
    if (planes != 1 || (bits != 24 && bits != 32) || compression != UNCOMPRESSED) return false;

    // Signed fields, widened so that negating the smallest height cannot overflow.
    std::int64_t width = static_cast<std::int32_t>(rawWidth);
    std::int64_t height = static_cast<std::int32_t>(rawHeight);
    bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return false;

    std::int64_t bytesPerPixel = bits / 8;
    std::int64_t stride = (width * bytesPerPixel + 3) / 4 * 4; // rows are padded to 4 bytes
    if (pixelOffset < FILE_HEADER_SIZE + headerSize || pixelOffset > size) return false;
    // The last row need not carry its padding.
    std::int64_t needed = stride * (height - 1) + width * bytesPerPixel;
    if (static_cast<std::int64_t>(size - pixelOffset) < needed) return false;

    Surface image = makeSurface(static_cast<int>(width), static_cast<int>(height));
    for (std::int64_t row = 0; row < height; ++row) {
        std::int64_t y = topDown ? row : height - 1 - row;
        const unsigned char* in = data + pixelOffset + row * stride;
        Colour* pixels = &image.pixels[static_cast<std::size_t>(y * width)];
        for (std::int64_t x = 0; x < width; ++x, in += bytesPerPixel)
            pixels[x] = rgb(in[2], in[1], in[0]); // stored blue, green, red
    }
    out = std::move(image);
    return true;
}
