// gen-font OUT.font [TTF] [PIXELS] [TIGHTEN]: renders the dialog font once, so the game carries a
// bitmap atlas and never needs FreeType. Hinted, grey-scale, printable ASCII and Latin-1.
//
// The file, little-endian: "QFN1", u16 line height, u16 ascent, u16 glyph count, then per glyph
// u16 code, i16 advance, i16 left, i16 top (rows above the baseline), u16 width, u16 height,
// u32 offset into the coverage bytes; then the coverage bytes (0 = paper, 255 = ink).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {
struct Glyph {
    int code, advance, left, top, width, height;
    std::uint32_t offset;
};

void put16(std::string& out, int v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<int>(v & 0xFFFF));
    put16(out, static_cast<int>(v >> 16));
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: gen-font OUT.font [TTF] [PIXELS] [TIGHTEN]\n");
        return 2;
    }
    const char* ttf =
        argc > 2 ? argv[2] : "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
    int pixels = argc > 3 ? std::atoi(argv[3]) : 11;
    // Classic dialog fonts set letters closer than DejaVu does: wide letters give up a pixel.
    int tighten = argc > 4 ? std::atoi(argv[4]) : 1;
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, ttf, 0, &face)) {
        std::fprintf(stderr, "gen-font: cannot open %s\n", ttf);
        return 1;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    int ascent = static_cast<int>(std::lround(face->size->metrics.ascender / 64.0));
    int descent = static_cast<int>(std::lround(-face->size->metrics.descender / 64.0));
    // Dialog units assume a 13-pixel line: the baseline sits 10 rows down, so capitals and
    // descenders fit and accents may use the top rows.
    (void)descent;
    const int lineHeight = 13;
    const int baseline = 10;

    std::vector<Glyph> glyphs;
    std::string coverage;
    for (int code = 32; code < 256; ++code) {
        if (code >= 127 && code < 160) continue;
        if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL))
            continue;
        FT_GlyphSlot g = face->glyph;
        Glyph out{code,
                  static_cast<int>(std::lround(g->advance.x / 64.0)),
                  g->bitmap_left,
                  g->bitmap_top,
                  static_cast<int>(g->bitmap.width),
                  static_cast<int>(g->bitmap.rows),
                  static_cast<std::uint32_t>(coverage.size())};
        if (tighten && out.advance >= 6 && code != ' ') out.advance -= tighten;
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                coverage += static_cast<char>(g->bitmap.buffer[y * g->bitmap.pitch + x]);
        glyphs.push_back(out);
    }

    std::string file = "QFN1";
    put16(file, lineHeight);
    put16(file, baseline);
    put16(file, static_cast<int>(glyphs.size()));
    for (const Glyph& g : glyphs) {
        put16(file, g.code);
        put16(file, g.advance);
        put16(file, g.left);
        put16(file, g.top);
        put16(file, g.width);
        put16(file, g.height);
        put32(file, g.offset);
    }
    file += coverage;
    FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(file.data(), 1, file.size(), f) != file.size()) {
        std::fprintf(stderr, "gen-font: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fclose(f);
    std::printf("%s: %zu glyphs, line %d, font ascent %d\n", argv[1], glyphs.size(), lineHeight,
                ascent);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return 0;
}
