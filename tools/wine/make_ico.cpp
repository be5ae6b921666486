// Makes a Windows icon file from uncompressed BMP files, one image per BMP: windres wants an
// .ico, and the game's icon is kept as bitmaps. Every pixel is opaque (the mask is all clear).
//   quorb-make-ico out.ico in1.bmp [in2.bmp ...]
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
using Bytes = std::vector<unsigned char>;

bool readFile(const char* path, Bytes& out) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    unsigned char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

std::uint32_t little32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

struct Image {
    int width = 0, height = 0, bits = 0;
    Bytes data; // header, pixels and mask, as an icon holds them
};

// An icon image is the BMP's info header with the height doubled (pixels and mask), the BMP's
// own pixel rows (and colour table), then the mask rows.
bool imageOf(const Bytes& bmp, Image& image) {
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return false;
    std::uint32_t pixelsAt = little32(bmp, 10), headerSize = little32(bmp, 14);
    image.width = static_cast<int>(little32(bmp, 18));
    image.height = static_cast<int>(little32(bmp, 22));
    image.bits = bmp[28] | (bmp[29] << 8);
    if (headerSize < 40 || little32(bmp, 30) != 0 || image.width <= 0 || image.height <= 0 ||
        image.width > 256 || image.height > 256 || pixelsAt > bmp.size())
        return false;
    std::size_t rowBytes = ((static_cast<std::size_t>(image.width) * image.bits + 31) / 32) * 4;
    if (pixelsAt + rowBytes * image.height > bmp.size()) return false;
    image.data.assign(bmp.begin() + 14, bmp.begin() + 14 + 40);
    std::uint32_t doubled = static_cast<std::uint32_t>(image.height) * 2;
    for (int k = 0; k < 4; ++k)
        image.data[8 + k] = static_cast<unsigned char>(doubled >> (8 * k));
    for (int k = 0; k < 4; ++k)
        image.data[20 + k] = 0; // image size: let the reader work it out
    // The colour table, if any, sits between the info header and the pixels.
    image.data.insert(image.data.end(), bmp.begin() + 14 + headerSize, bmp.begin() + pixelsAt);
    image.data.insert(image.data.end(), bmp.begin() + pixelsAt,
                      bmp.begin() + static_cast<std::ptrdiff_t>(pixelsAt + rowBytes * image.height));
    std::size_t maskRow = ((static_cast<std::size_t>(image.width) + 31) / 32) * 4;
    image.data.insert(image.data.end(), maskRow * image.height, 0);
    return true;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: quorb-make-ico out.ico in.bmp...\n");
        return 2;
    }
    std::vector<Image> images;
    for (int i = 2; i < argc; ++i) {
        Bytes bmp;
        Image image;
        if (!readFile(argv[i], bmp) || !imageOf(bmp, image)) {
            std::fprintf(stderr, "quorb-make-ico: %s is not an uncompressed BMP\n", argv[i]);
            return 1;
        }
        images.push_back(std::move(image));
    }
    Bytes out;
    put16(out, 0);
    put16(out, 1); // an icon
    put16(out, static_cast<unsigned>(images.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (const Image& im : images) {
        out.push_back(static_cast<unsigned char>(im.width == 256 ? 0 : im.width));
        out.push_back(static_cast<unsigned char>(im.height == 256 ? 0 : im.height));
        out.push_back(0); // colours: 0 for more than 256
        out.push_back(0);
        put16(out, 1); // planes
        put16(out, static_cast<unsigned>(im.bits));
        put32(out, static_cast<std::uint32_t>(im.data.size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(im.data.size());
    }
    for (const Image& im : images)
        out.insert(out.end(), im.data.begin(), im.data.end());
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) return 1;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok ? 0 : 1;
}
