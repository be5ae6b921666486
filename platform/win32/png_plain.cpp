// The headless backend's pictures on Windows, where there is no libpng: an RGB PNG whose image
// data is stored, not compressed. Larger files, the same pixels.
#include "platform/headless/png.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/files.h"

namespace {
// Turns a surface into a complete PNG in memory and writes it out in one go. savePng lays the
// pixels out as rows of RGB bytes, storedZlib wraps them as a zlib stream, and putChunk frames
// that and the header with lengths and checksums. The file is opened only once all the bytes are
// ready, so a surface without area touches nothing on disk. The checksum table is shared and
// filled at first use.
std::uint32_t crcTable[256];

void makeCrcTable() {
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }
}

std::uint32_t crcOf(const unsigned char* bytes, std::size_t size) {
    // Entry 1 tells whether the table is built: it is nonzero once filled, while entry 0 stays 0
    // even then.
    if (crcTable[1] == 0) makeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putBig32(std::vector<unsigned char>& out, std::uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

// The type must have at least four characters. The length counts the data alone, but the CRC
// covers type and data, hence the joined copy.
void putChunk(std::vector<unsigned char>& out, const char* type,
              const std::vector<unsigned char>& data) {
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBig32(out, crcOf(typed.data(), typed.size()));
}

// A zlib stream of stored blocks (at most 65535 bytes each) with its Adler-32 check.
std::vector<unsigned char> storedZlib(const std::vector<unsigned char>& raw) {
    std::vector<unsigned char> z{0x78, 0x01};
    std::size_t at = 0;
    // The body runs once even for empty input, since the stream needs a final block. A 200 x 200
    // picture gives 200 * 601 = 120200 bytes: a block of 65535, then a last one of 54665.
    do {
        std::size_t n = raw.size() - at < 65535 ? raw.size() - at : 65535;
        bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<unsigned char>(n));
        z.push_back(static_cast<unsigned char>(n >> 8));
        // The length's complement follows it, low byte first like the length; a decoder rejects
        // the block if they disagree.
        z.push_back(static_cast<unsigned char>(~n));
        z.push_back(static_cast<unsigned char>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // Both sums stay below 65521, so each fits its 16 bits.
    putBig32(z, (b << 16) | a);
    return z;
}
} // namespace

bool savePng(const Surface& surface, const std::string& path, bool onlyNew) {
    if (surface.width <= 0 || surface.height <= 0) return false;
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(surface.height) * (1 + surface.width * 3));
    for (int y = 0; y < surface.height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < surface.width; ++x) {
            Colour c = surface.pixels[static_cast<std::size_t>(y) * surface.width + x];
            raw.push_back(static_cast<unsigned char>(redOf(c)));
            raw.push_back(static_cast<unsigned char>(greenOf(c)));
            raw.push_back(static_cast<unsigned char>(blueOf(c)));
        }
    }
    std::vector<unsigned char> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    putBig32(header, static_cast<std::uint32_t>(surface.width));
    putBig32(header, static_cast<std::uint32_t>(surface.height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", storedZlib(raw));
    putChunk(out, "IEND", {});
    // Never through a link or into a pipe; with onlyNew, never over anything that is there.
    std::FILE* f = onlyNew ? createNewFile(path.c_str()) : openGameFileForWriting(path.c_str());
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // The close comes first in the expression, so it happens even after a short write; buffered
    // bytes may fail only here.
    ok = std::fclose(f) == 0 && ok;
    countGameFileChange();
    return ok;
}
