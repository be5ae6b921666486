// The dialog look: text in the UI font, with or without a clip rectangle, and the 3-D edges of
// controls.
#include "platform/draw.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/resources.h"

namespace {
// Draws text and the 3-D look of controls into a Surface. uiFont reads the glyph atlas into one
// shared font; layOut walks a string with it, turning & marks into underlines, and serves both
// textWidth and drawText, so measured and drawn text advance alike. drawGlyph clips each letter
// and blends its coverage into the pixels. The raised, sunken and window edges share twoRings and
// differ in the colours they pass.
struct Glyph {
    bool present = false;
    int advance = 0, left = 0, top = 0, width = 0, height = 0;
    const unsigned char* coverage = nullptr;
};

struct Font {
    bool loaded = false;
    const unsigned char* data = nullptr;
    int baseline = 10;
    std::array<Glyph, 256> glyphs{};
};

Font font;

// Little-endian and signed, so a glyph's offsets can be negative: bytes FF FF give -1.
int read16(const unsigned char* p) {
    return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

// The top byte is widened before its shift, since a value such as 200 << 24 does not fit a signed
// int.
std::uint32_t read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
           (static_cast<std::uint32_t>(p[3]) << 24);
}

// The atlas is a FONT resource named "ui", made by tools/gen-font. Without it (a test that
// registers no resources) letters are blank 6-pixel cells, so layouts still measure alike.
const Font& uiFont() {
    ResourceData res = findResource("FONT", "ui");
    // The font is kept while the resource pointer stays the same. Data that failed to load counts
    // as loaded too, so it is not parsed again at each call.
    if (font.loaded && font.data == res.data) return font;
    font = Font{};
    font.loaded = true;
    font.data = res.data;
    if (!res.data || res.size < 10 ||
        std::string_view(reinterpret_cast<const char*>(res.data), 4) != "QFN1")
        return font;
    font.baseline = read16(res.data + 6);
    int count = read16(res.data + 8);
    // A 10-byte header, 16 bytes per glyph, then the coverage: with two glyphs the table ends at
    // 10 + 32 = 42, and glyph offsets count from there.
    std::size_t tableEnd = 10 + static_cast<std::size_t>(count) * 16;
    if (tableEnd > res.size) return font;
    for (int i = 0; i < count; ++i) {
        const unsigned char* e = res.data + 10 + i * 16;
        int code = read16(e) & 0xFF;
        Glyph g;
        g.advance = read16(e + 2);
        g.left = read16(e + 4);
        g.top = read16(e + 6);
        g.width = read16(e + 8);
        g.height = read16(e + 10);
        std::size_t offset = tableEnd + read32(e + 12);
        // A glyph whose pixels would run past the data is left out and then treated as a missing
        // one.
        if (offset + static_cast<std::size_t>(g.width) * g.height > res.size) continue;
        // Points into the resource without a copy, so that data must stay in memory while the font
        // is in use.
        g.coverage = res.data + offset;
        g.present = true;
        font.glyphs[code] = g;
    }
    return font;
}

// A missing character takes the advance of '?', the glyph that drawGlyph shows in its place, or 6
// pixels without one.
int advanceOf(const Font& f, unsigned char c) {
    const Glyph& g = f.glyphs[c];
    if (g.present) return g.advance;
    return f.glyphs['?'].present ? f.glyphs['?'].advance : 6;
}

Colour blend(Colour paper, Colour ink, int alpha) {
    // Adding 127 rounds to the nearest value: paper 0, ink 100 and alpha 130 give 13127 / 255 =
    // 51, where plain division would give 50.
    auto mix = [alpha](int a, int b) { return (a * (255 - alpha) + b * alpha + 127) / 255; };
    return rgb(mix(redOf(paper), redOf(ink)), mix(greenOf(paper), greenOf(ink)),
               mix(blueOf(paper), blueOf(ink)));
}

// The part of the rectangle inside the clip and the surface.
Rect clipped(const Surface& s, Rect r, Rect clip) {
    return {std::max({r.left, clip.left, 0}), std::max({r.top, clip.top, 0}),
            std::min({r.right, clip.right, s.width}), std::min({r.bottom, clip.bottom, s.height})};
}

void drawGlyph(Surface& s, const Font& f, int x, int y, unsigned char c, Colour colour, Rect clip) {
    const Glyph* g = &f.glyphs[c];
    if (!g->present) g = &f.glyphs['?'];
    if (!g->present) return;
    int ox = x + g->left;
    // top counts upwards from the baseline: with y 0, baseline 10 and top 8 the glyph's first row
    // is 2.
    int oy = y + f.baseline - g->top;
    Rect box = clipped(s, {ox, oy, ox + g->width, oy + g->height}, clip);
    // Nothing visible is left, so no damage is marked either.
    if (box.left >= box.right || box.top >= box.bottom) return;
    markDamage(s, box);
    for (int py = box.top; py < box.bottom; ++py) {
        int j = py - oy;
        for (int px = box.left; px < box.right; ++px) {
            int i = px - ox;
            // Coverage is one byte per pixel in rows of the full glyph width, so i and j count
            // from the unclipped corner.
            int a = g->coverage[j * g->width + i];
            if (a == 0) continue;
            Colour& dst = s.pixels[static_cast<std::size_t>(py) * s.width + px];
            dst = a == 255 ? colour : blend(dst, colour, a);
        }
    }
}

// Walks the text as shown: calls out(character, x, underlined) for every visible character.
template <typename Out> int layOut(std::string_view text, bool mnemonics, Out out) {
    const Font& f = uiFont();
    int x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool underline = false;
        // "&Go" shows an underlined G and "&&" a plain &. A single & at the very end has nothing
        // to mark and is shown itself.
        if (mnemonics && c == '&' && i + 1 < text.size()) {
            ++i;
            c = static_cast<unsigned char>(text[i]);
            underline = c != '&';
        }
        out(c, x, underline);
        x += advanceOf(f, c);
    }
    return x;
}
} // namespace

int textWidth(std::string_view text, bool mnemonics) {
    return layOut(text, mnemonics, [](unsigned char, int, bool) {});
}

void drawText(Surface& surface, Rect clip, int x, int y, std::string_view text, Colour colour,
              bool mnemonics) {
    const Font& f = uiFont();
    layOut(text, mnemonics, [&](unsigned char c, int cx, bool underline) {
        drawGlyph(surface, f, x + cx, y, c, colour, clip);
        if (underline) {
            // One pixel high, just below the baseline, and a pixel shorter than the advance, which
            // leaves a gap before the next letter.
            Rect line{x + cx, y + f.baseline + 1, x + cx + advanceOf(f, c) - 1, y + f.baseline + 2};
            Rect shown = clipped(surface, line, clip);
            if (shown.left < shown.right && shown.top < shown.bottom)
                fillRect(surface, shown, colour);
        }
    });
}

void drawText(Surface& surface, int x, int y, std::string_view text, Colour colour,
              bool mnemonics) {
    drawText(surface, {0, 0, surface.width, surface.height}, x, y, text, colour, mnemonics);
}

void drawGreyText(Surface& surface, int x, int y, std::string_view text, bool mnemonics) {
    // The light copy, one pixel right and down, goes first; the grey text over it then looks
    // engraved.
    drawText(surface, x + 1, y + 1, text, COLOUR_LIGHT, mnemonics);
    drawText(surface, x, y, text, COLOUR_GREY_TEXT, mnemonics);
}

// The first & that is not doubled decides, and its letter comes back as a capital: "Save && &quit"
// gives 'Q'. Without one the result is 0.
char mnemonicOf(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        char c = text[i + 1];
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return 0;
}

// Each & counts as an ordinary character here. With 6-pixel letters and width 20, three reach 18
// and a fourth would reach 24, so the answer is 3.
int charactersThatFit(std::string_view text, int width) {
    const Font& f = uiFont();
    int x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        x += advanceOf(f, static_cast<unsigned char>(text[i]));
        if (x > width) return static_cast<int>(i);
    }
    return static_cast<int>(text.size());
}

static void hLine(Surface& s, int x0, int x1, int y, Colour c) {
    fillRect(s, {x0, y, x1, y + 1}, c);
}
static void vLine(Surface& s, int x, int y0, int y1, Colour c) {
    fillRect(s, {x, y0, x + 1, y1}, c);
}

// Two rings: light over dark outside, face over shadow inside.
static void twoRings(Surface& s, Rect r, Colour outTL, Colour outBR, Colour inTL, Colour inBR) {
    // Top and left lines stop a pixel short, which leaves the top right and bottom left corners to
    // the other colour. For a rectangle from 0 to 10 the top line covers 0 to 8 and the right line
    // column 9.
    hLine(s, r.left, r.right - 1, r.top, outTL);
    vLine(s, r.left, r.top, r.bottom - 1, outTL);
    hLine(s, r.left, r.right, r.bottom - 1, outBR);
    vLine(s, r.right - 1, r.top, r.bottom, outBR);
    hLine(s, r.left + 1, r.right - 2, r.top + 1, inTL);
    vLine(s, r.left + 1, r.top + 1, r.bottom - 2, inTL);
    hLine(s, r.left + 1, r.right - 1, r.bottom - 2, inBR);
    vLine(s, r.right - 2, r.top + 1, r.bottom - 1, inBR);
}

void drawRaisedEdge(Surface& s, Rect r) {
    twoRings(s, r, COLOUR_LIGHT, COLOUR_DARK, COLOUR_FACE, COLOUR_SHADOW);
}

void drawWindowEdge(Surface& s, Rect r) {
    twoRings(s, r, COLOUR_FACE, COLOUR_DARK, COLOUR_LIGHT, COLOUR_SHADOW);
}

void drawSunkenEdge(Surface& s, Rect r) {
    twoRings(s, r, COLOUR_SHADOW, COLOUR_LIGHT, COLOUR_DARK, COLOUR_FACE);
}

void drawFrame(Surface& s, Rect r, Colour c) {
    drawRectangle(s, r, c, c, true);
}

void drawFocusFrame(Surface& s, Rect r) {
    for (int x = r.left; x < r.right; ++x) {
        // Every second pixel, counted from the rectangle's own corner, so the dots move along with
        // the control.
        if ((x - r.left) % 2) continue;
        setPixel(s, x, r.top, COLOUR_DARK);
        setPixel(s, x, r.bottom - 1, COLOUR_DARK);
    }
    for (int y = r.top; y < r.bottom; ++y) {
        if ((y - r.top) % 2) continue;
        setPixel(s, r.left, y, COLOUR_DARK);
        setPixel(s, r.right - 1, y, COLOUR_DARK);
    }
}

void drawArrow(Surface& s, Rect r, int direction, Colour c) {
    int cx = (r.left + r.right - 1) / 2;
    int cy = (r.top + r.bottom) / 2;
    for (int row = 0; row < 4; ++row) {
        // A positive direction gives rows of 7, 5, 3 and 1 pixels, pointing down; otherwise 1, 3,
        // 5 and 7, pointing up.
        int half = direction > 0 ? 3 - row : row;
        int y = cy - 2 + row;
        hLine(s, cx - half, cx + half + 1, y, c);
    }
}
