// Draws the tile sheet IDB_QUORB: the 16 tiles of the phrase, the four celebration faces and the
// portraits of Quillan, as a 694 x 396 24-bit BMP.
//
// The tiles are combined with the cell colour by AND, so they are black strokes on white with
// grey shading only. Colours 1..5 have channels of 0 or 255, where AND simply keeps the grey;
// dark grey (127) keeps the grey less 128, so greys are kept at 128 or above wherever they
// should read lighter than black.
//
//   quorb-gen-tiles OUTPUT.bmp [FONT.ttf]
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas.h"
#include "sage.h"

namespace {
constexpr int SHEET_W = 694;
constexpr int SHEET_H = 396;
constexpr int CELL = 99;
constexpr int SUPER = 4;
constexpr float PI = 3.14159265f;
constexpr char PHRASE[] = "D0NTWORRYBEHAPPY";
constexpr int FACE_TILE = 12;

// The glyph's ink, 99 x 99 coverage 0..1, centred on the tile's middle.
std::vector<float> glyphCoverage(FT_Face face, char ch) {
    const int big = CELL * SUPER;
    std::vector<float> cover(CELL * CELL, 0);
    // The zero is drawn narrower than the O: alike at a glance, told apart on a closer look.
    float squeeze = ch == '0' ? 0.84f : ch == 'W' ? 0.86f : 1.0f;
    FT_Matrix m{static_cast<FT_Fixed>(squeeze * 0x10000), 0, 0, 0x10000};
    FT_Set_Transform(face, &m, nullptr);
    FT_Set_Pixel_Sizes(face, 0, 76 * SUPER);
    if (FT_Load_Char(face, static_cast<FT_ULong>(ch), FT_LOAD_RENDER | FT_LOAD_NO_HINTING))
        return cover;
    const FT_Bitmap& b = face->glyph->bitmap;
    std::vector<float> hi(static_cast<std::size_t>(big) * big, 0);
    // Centre the ink a little above and left of the middle, to balance the shadow.
    int ox = (big - static_cast<int>(b.width)) / 2 - SUPER;
    int oy = (big - static_cast<int>(b.rows)) / 2 - SUPER;
    int minX = big, maxX = 0, minY = big, maxY = 0;
    for (unsigned y = 0; y < b.rows; ++y)
        for (unsigned x = 0; x < b.width; ++x) {
            int tx = ox + static_cast<int>(x), ty = oy + static_cast<int>(y);
            if (tx < 0 || ty < 0 || tx >= big || ty >= big) continue;
            float v = b.buffer[y * b.pitch + x] / 255.0f;
            hi[ty * big + tx] = v;
            if (v > 0) {
                minX = std::min(minX, tx), maxX = std::max(maxX, tx);
                minY = std::min(minY, ty), maxY = std::max(maxY, ty);
            }
        }
    if (minX / SUPER < 12 || maxX / SUPER > 86 || minY / SUPER < 12 || maxY / SUPER > 86)
        std::fprintf(stderr, "warning: glyph %c reaches %d..%d x %d..%d\n", ch, minX / SUPER,
                     maxX / SUPER, minY / SUPER, maxY / SUPER);
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            float sum = 0;
            for (int j = 0; j < SUPER; ++j)
                for (int i = 0; i < SUPER; ++i)
                    sum += hi[(y * SUPER + j) * big + x * SUPER + i];
            cover[y * CELL + x] = sum / (SUPER * SUPER);
        }
    return cover;
}

// The Happy Guy as tile art: a white face for the cell's colour to fill, in black strokes.
std::vector<float> happyGuyCoverage() {
    Canvas c = makeCanvas(CELL * SUPER, CELL * SUPER, Rgb{0, 0, 0});
    float s = SUPER;
    auto at = [s](float v) { return v * s; };
    Rgb ink{1, 1, 1}; // coverage is drawn as white on black
    fillSolid(
        c,
        [&](float x, float y) {
            return onArc(x, y, at(47), at(47), at(32), at(32), at(5.5f), -PI, PI);
        },
        ink);
    fillSolid(
        c, [&](float x, float y) { return inEllipse(x, y, at(37), at(38), at(4.5f), at(7.5f)); },
        ink);
    fillSolid(
        c, [&](float x, float y) { return inEllipse(x, y, at(57), at(38), at(4.5f), at(7.5f)); },
        ink);
    fillSolid(
        c,
        [&](float x, float y) {
            return onArc(x, y, at(47), at(49), at(19), at(16), at(5.5f), 0.2f * PI, 0.8f * PI);
        },
        ink);
    // Rounded ends of the smile.
    for (float a : {0.2f * PI, 0.8f * PI}) {
        float ex = 47 + 19 * std::cos(a), ey = 49 + 16 * std::sin(a);
        fillSolid(
            c,
            [&](float x, float y) { return inEllipse(x, y, at(ex), at(ey), at(2.75f), at(2.75f)); },
            ink);
    }
    Canvas small = shrink(c, SUPER);
    std::vector<float> cover(CELL * CELL);
    for (int i = 0; i < CELL * CELL; ++i)
        cover[i] = small.pixels[i].r;
    return cover;
}

// One tile: the ink black, a soft shadow to the lower right, a faint shade inside the frame's
// lower and right edges that makes the square look raised.
void drawTile(Canvas& sheet, int tile, const std::vector<float>& cover) {
    std::vector<float> shifted(CELL * CELL, 0);
    for (int y = 3; y < CELL; ++y)
        for (int x = 3; x < CELL; ++x)
            shifted[y * CELL + x] = cover[(y - 3) * CELL + x - 3];
    std::vector<float> shadow = blur(shifted, CELL, CELL, 1.8f);
    int left = CELL * (tile % 4), top = CELL * (tile / 4);
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            float v = 1 - 0.22f * std::min(shadow[y * CELL + x] * 1.3f, 1.0f);
            if (x >= 5 && x <= 92 && y >= 5 && y <= 92) {
                float d = static_cast<float>(std::min(92 - x, 92 - y));
                if (d < 4) v *= 0.86f + 0.035f * d;
            }
            float c = cover[y * CELL + x];
            v *= 1 - c;
            int level = static_cast<int>(std::lround(v * 255));
            if (level < 128) level = c < 0.75f ? 128 : 0; // see the note on dark grey above
            float g = level / 255.0f;
            at(sheet, left + x, top + y) = {g, g, g};
        }
}

// A celebration face on its coloured ground: smiling, or frowning on the blue one.
void drawFace(Canvas& sheet, int slot, Rgb ground, bool frown) {
    int n = CELL * SUPER;
    float s = SUPER;
    Canvas c = makeCanvas(n, n, ground);
    auto P = [s](float v) { return v * s; };
    // A sunburst of soft rays on the ground.
    fill(
        c, [](float, float) { return true; },
        [&](float x, float y) {
            float a = std::atan2(y - P(49.5f), x - P(49.5f));
            float ray = 0.5f + 0.5f * std::cos(a * 12);
            float d = std::hypot(x - P(49.5f), y - P(49.5f)) / P(70);
            Rgb light = mix(ground, Rgb{1, 1, 1}, 0.35f * (1 - std::min(d, 1.0f)));
            return mix(light, mix(ground, Rgb{0, 0, 0}, 0.12f),
                       ray * 0.35f * std::min(d * 1.5f, 1.0f));
        });
    // Shadow, then the face, shaded from the upper left.
    fillSolid(
        c, [&](float x, float y) { return inEllipse(x, y, P(52), P(53), P(37), P(37)); },
        Rgb{0, 0, 0}, 0.25f);
    fill(
        c, [&](float x, float y) { return inEllipse(x, y, P(49.5f), P(49.5f), P(37), P(37)); },
        [&](float x, float y) {
            float d = std::hypot(x - P(40), y - P(38)) / P(55);
            Rgb top = frown ? rgb255(255, 238, 150) : rgb255(255, 236, 110);
            return mix(top, rgb255(242, 168, 28), std::min(d, 1.0f));
        });
    fillSolid(
        c,
        [&](float x, float y) {
            return onArc(x, y, P(49.5f), P(49.5f), P(37), P(37), P(3), -PI, PI);
        },
        rgb255(30, 20, 10));
    fillSolid(
        c, [&](float x, float y) { return inEllipse(x, y, P(38), P(31), P(10), P(5), -0.5f); },
        Rgb{1, 1, 1}, 0.55f);
    // Eyes with a glint.
    for (float ex : {37.0f, 62.0f}) {
        fillSolid(
            c, [&](float x, float y) { return inEllipse(x, y, P(ex), P(40), P(5), P(8)); },
            rgb255(30, 20, 10));
        fillSolid(
            c,
            [&](float x, float y) {
                return inEllipse(x, y, P(ex - 1.5f), P(36.5f), P(1.8f), P(2.4f));
            },
            Rgb{1, 1, 1});
    }
    Rgb ink = rgb255(30, 20, 10);
    if (!frown) {
        fillSolid(
            c, [&](float x, float y) { return inEllipse(x, y, P(27), P(56), P(7), P(4.5f)); },
            rgb255(250, 110, 90), 0.45f);
        fillSolid(
            c, [&](float x, float y) { return inEllipse(x, y, P(72), P(56), P(7), P(4.5f)); },
            rgb255(250, 110, 90), 0.45f);
        fillSolid(
            c,
            [&](float x, float y) {
                return onArc(x, y, P(49.5f), P(52), P(22), P(19), P(5), 0.18f * PI, 0.82f * PI);
            },
            ink);
    } else {
        fillSolid(
            c,
            [&](float x, float y) {
                return onArc(x, y, P(49.5f), P(80), P(18), P(14), P(5), 1.2f * PI, 1.8f * PI);
            },
            ink);
        // Worried brows and a tear.
        fillSolid(
            c, [&](float x, float y) { return inEllipse(x, y, P(36), P(27), P(8), P(2), -0.35f); },
            ink);
        fillSolid(
            c, [&](float x, float y) { return inEllipse(x, y, P(63), P(27), P(8), P(2), 0.35f); },
            ink);
        fillSolid(
            c,
            [&](float x, float y) {
                return inEllipse(x, y, P(66), P(55), P(3.5f), P(4.5f)) ||
                       inPolygon(x, y, {P(62.7f), P(54), P(69.3f), P(54), P(66), P(47)});
            },
            rgb255(120, 200, 255));
    }
    Canvas small = shrink(c, SUPER);
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x)
            at(sheet, 396 + x, CELL * slot + y) = at(small, x, y);
}

void place(Canvas& sheet, const Canvas& picture, int left, int top) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            at(sheet, left + x, top + y) = at(picture, x, y);
}

bool writeBmp(const Canvas& c, const std::string& path) {
    int stride = (c.width * 3 + 3) / 4 * 4;
    std::vector<unsigned char> b(54 + static_cast<std::size_t>(stride) * c.height, 0);
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(c.width));
    put32(22, static_cast<std::uint32_t>(c.height));
    b[26] = 1;
    b[28] = 24;
    put32(34, static_cast<std::uint32_t>(stride * c.height));
    put32(38, 2835); // 72 dpi
    put32(42, 2835);
    auto byte = [](float v) {
        return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (int y = 0; y < c.height; ++y) {
        unsigned char* row = &b[54 + static_cast<std::size_t>(c.height - 1 - y) * stride];
        for (int x = 0; x < c.width; ++x) {
            Rgb p = at(c, x, y);
            row[3 * x] = byte(p.b);
            row[3 * x + 1] = byte(p.g);
            row[3 * x + 2] = byte(p.r);
        }
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    return std::fclose(f) == 0 && ok;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.bmp [FONT.ttf]\n", argv[0]);
        return 2;
    }
    const char* fontPath =
        argc > 2 ? argv[2] : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, fontPath, 0, &face)) {
        std::fprintf(stderr, "cannot open the font %s\n", fontPath);
        return 1;
    }
    Canvas sheet = makeCanvas(SHEET_W, SHEET_H, Rgb{1, 1, 1});
    for (int tile = 0; tile < 16; ++tile)
        drawTile(sheet, tile,
                 tile == FACE_TILE ? happyGuyCoverage() : glyphCoverage(face, PHRASE[tile]));
    drawFace(sheet, 0, rgb255(52, 178, 76), false);
    drawFace(sheet, 1, rgb255(250, 214, 40), false);
    drawFace(sheet, 2, rgb255(34, 196, 214), false);
    drawFace(sheet, 3, rgb255(44, 86, 196), true);
    place(sheet, drawSage(99), 495, 0);
    place(sheet, drawSage(198), 495, 99);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!writeBmp(sheet, argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
