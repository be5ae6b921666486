// PNG and animated PNG on zlib: chunks with their CRC, image data deflated a row at a time.
#include "platform/png/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned char SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char FILTER_SUB = 1;
// Image data goes out in chunks of at most this much, so no frame is ever held whole.
constexpr std::size_t CHUNK_DATA_MAX = 64 * 1024;
// A frame's delay is a 16-bit count of thousandths of a second.
constexpr std::uint32_t DELAY_MAX_MS = 65535;

void putBig32(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value >> 24);
    at[1] = static_cast<unsigned char>(value >> 16);
    at[2] = static_cast<unsigned char>(value >> 8);
    at[3] = static_cast<unsigned char>(value);
}

void appendBig32(std::vector<unsigned char>& out, std::uint32_t value) {
    unsigned char bytes[4];
    putBig32(bytes, value);
    out.insert(out.end(), bytes, bytes + 4);
}

// One chunk: its length, its type and data, and the CRC of type and data.
bool putChunk(std::FILE* file, const char type[5], const unsigned char* data, std::size_t size) {
    unsigned char head[8];
    putBig32(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0L, head + 4, 4);
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    unsigned char tail[4];
    putBig32(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head, 1, 8, file) == 8 &&
           (size == 0 || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail, 1, 4, file) == 4;
}

bool putChunk(std::FILE* file, const char type[5], const std::vector<unsigned char>& data) {
    return putChunk(file, type, data.data(), data.size());
}

std::vector<unsigned char> header(int width, int height) {
    std::vector<unsigned char> data;
    appendBig32(data, static_cast<std::uint32_t>(width));
    appendBig32(data, static_cast<std::uint32_t>(height));
    // 8 bits, RGB, deflate, adaptive filters, no interlace.
    data.insert(data.end(), {8, 2, 0, 0, 0});
    return data;
}

// Deflates the rows of a w x h area, each with the Sub filter (flat colours then compress to
// almost nothing), into chunks of the given type. An fdAT chunk starts with its sequence number.
bool putImageData(std::FILE* file, int w, int h, const PngRows& rows, int level, bool frameData,
                  std::uint32_t* sequence) {
    z_stream z{};
    if (deflateInit(&z, level) != Z_OK) return false;
    std::size_t stride = static_cast<std::size_t>(w) * 3;
    std::vector<unsigned char> row(stride), filtered(stride + 1);
    std::size_t prefix = frameData ? 4 : 0;
    std::vector<unsigned char> out(prefix + CHUNK_DATA_MAX);
    bool ok = true;
    auto emit = [&](std::size_t size) {
        if (frameData) putBig32(out.data(), (*sequence)++);
        ok = ok && putChunk(file, frameData ? "fdAT" : "IDAT", out.data(), prefix + size);
    };
    z.next_out = out.data() + prefix;
    z.avail_out = CHUNK_DATA_MAX;
    for (int y = 0; y <= h && ok; ++y) {
        int flush = y == h ? Z_FINISH : Z_NO_FLUSH;
        if (y < h) {
            rows(y, row.data());
            filtered[0] = FILTER_SUB;
            for (std::size_t i = 0; i < stride; ++i)
                filtered[i + 1] = static_cast<unsigned char>(row[i] - (i >= 3 ? row[i - 3] : 0));
            z.next_in = filtered.data();
            z.avail_in = static_cast<uInt>(filtered.size());
        }
        for (;;) {
            int status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            if (z.avail_out == 0) {
                emit(CHUNK_DATA_MAX);
                z.next_out = out.data() + prefix;
                z.avail_out = CHUNK_DATA_MAX;
            }
            // A row is in once zlib has taken all of it; the picture once the stream has ended.
            if (flush == Z_FINISH ? status == Z_STREAM_END : z.avail_in == 0) break;
        }
    }
    if (ok && z.avail_out < CHUNK_DATA_MAX) emit(CHUNK_DATA_MAX - z.avail_out);
    deflateEnd(&z);
    return ok;
}

} // namespace

bool writePng(std::FILE* file, int width, int height, const PngRows& rows, int level) {
    if (!file || width <= 0 || height <= 0) return false;
    return std::fwrite(SIGNATURE, 1, sizeof SIGNATURE, file) == sizeof SIGNATURE &&
           putChunk(file, "IHDR", header(width, height)) &&
           putImageData(file, width, height, rows, level, false, nullptr) &&
           putChunk(file, "IEND", nullptr, 0);
}

bool apngBegin(ApngWriter& writer, std::FILE* file, int width, int height, int level) {
    writer = ApngWriter{};
    writer.file = file;
    writer.width = width;
    writer.height = height;
    writer.level = level;
    if (!file || width <= 0 || height <= 0) return false;
    writer.ok = std::fwrite(SIGNATURE, 1, sizeof SIGNATURE, file) == sizeof SIGNATURE &&
                putChunk(file, "IHDR", header(width, height));
    writer.frameCountAt = std::ftell(file) + 8; // past the chunk's length and type
    std::vector<unsigned char> control;
    appendBig32(control, 0); // the number of frames, put in at the end
    appendBig32(control, 1); // played once
    writer.ok = writer.ok && writer.frameCountAt > 8 && putChunk(file, "acTL", control);
    return writer.ok;
}

bool apngFrame(ApngWriter& writer, int left, int top, int w, int h, std::uint32_t delayMs,
               const PngRows& rows) {
    if (!writer.ok) return false;
    bool first = writer.frames == 0;
    if (w <= 0 || h <= 0 || left < 0 || top < 0 || left + w > writer.width ||
        top + h > writer.height || (first && (w != writer.width || h != writer.height))) {
        writer.ok = false;
        return false;
    }
    std::vector<unsigned char> control;
    appendBig32(control, writer.sequence++);
    appendBig32(control, static_cast<std::uint32_t>(w));
    appendBig32(control, static_cast<std::uint32_t>(h));
    appendBig32(control, static_cast<std::uint32_t>(left));
    appendBig32(control, static_cast<std::uint32_t>(top));
    std::uint32_t delay = std::min(delayMs, DELAY_MAX_MS);
    control.insert(control.end(), {static_cast<unsigned char>(delay >> 8),
                                   static_cast<unsigned char>(delay), 1000 >> 8, 1000 & 0xFF});
    control.push_back(0); // dispose: none, so the next frame draws over this one
    control.push_back(0); // blend: source
    writer.ok = putChunk(writer.file, "fcTL", control) &&
                putImageData(writer.file, w, h, rows, writer.level, !first, &writer.sequence);
    if (writer.ok) ++writer.frames;
    return writer.ok;
}

bool apngEnd(ApngWriter& writer) {
    if (!writer.ok || writer.frames == 0) return false;
    writer.ok = putChunk(writer.file, "IEND", nullptr, 0);
    // The count and the chunk's CRC, now that the count is known.
    unsigned char control[12];
    std::memcpy(control, "acTL", 4);
    putBig32(control + 4, writer.frames);
    putBig32(control + 8, 1);
    unsigned char crc[4];
    putBig32(crc, static_cast<std::uint32_t>(crc32(0L, control, sizeof control)));
    writer.ok = writer.ok && std::fseek(writer.file, writer.frameCountAt, SEEK_SET) == 0 &&
                std::fwrite(control + 4, 1, 8, writer.file) == 8 &&
                std::fwrite(crc, 1, 4, writer.file) == 4 &&
                std::fseek(writer.file, 0, SEEK_END) == 0 && std::fflush(writer.file) == 0;
    return writer.ok;
}
