// Draws the dialogs' face strip and banners (IDB_FACES) and the game's icon (108) and writes them
// as 24-bit bottom-up BMP files under resources/. Shapes are our own, supersampled for smooth
// edges; letters come from FreeType and the DejaVu fonts. Run it from the repository root, or pass
// the root as the only argument. The output is the same on every run.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/png/png_writer.h"

namespace {

constexpr float PI = 3.14159265358979f;
constexpr const char* FONT_DIR = "/usr/share/fonts/truetype/dejavu/";

struct Rgb {
    float r = 0, g = 0, b = 0;
};

Rgb rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f};
}
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scaled(Rgb a, float k) {
    return {a.r * k, a.g * k, a.b * k};
}
Rgb added(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
float smoothstep(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px;
};

Image makeImage(int w, int h, Rgb ground) {
    Image img;
    img.w = w;
    img.h = h;
    img.px.assign(static_cast<std::size_t>(w) * h, ground);
    return img;
}

Rgb& at(Image& img, int x, int y) {
    return img.px[static_cast<std::size_t>(y) * img.w + x];
}

// What a shape says about one sample point: how much it covers there and in which colour.
struct Sample {
    float alpha = 0;
    Rgb colour;
};
using ShapeFn = std::function<Sample(float x, float y)>;

// Evaluates the shape at n x n points in every pixel of the box and blends the average over the
// image: the supersampling that gives every edge its antialiasing.
void drawShape(Image& img, int x0, int y0, int x1, int y1, const ShapeFn& shape, int n = 4) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.w);
    y1 = std::min(y1, img.h);
    const float inv = 1.0f / (n * n);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            float a = 0;
            Rgb c;
            for (int j = 0; j < n; ++j) {
                for (int i = 0; i < n; ++i) {
                    const Sample s = shape(x + (i + 0.5f) / n, y + (j + 0.5f) / n);
                    if (s.alpha > 0) {
                        a += s.alpha;
                        c = added(c, scaled(s.colour, s.alpha));
                    }
                }
            }
            if (a <= 0) continue;
            a *= inv;
            Rgb& p = at(img, x, y);
            p = added(scaled(p, 1 - a), scaled(c, inv));
        }
    }
}

// ---- Coverage masks and text -------------------------------------------------------------------

struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
};

Mask makeMask(int w, int h) {
    Mask m;
    m.w = w;
    m.h = h;
    m.a.assign(static_cast<std::size_t>(w) * h, 0.0f);
    return m;
}

float maskAt(const Mask& m, int x, int y) {
    if (x < 0 || y < 0 || x >= m.w || y >= m.h) return 0;
    return m.a[static_cast<std::size_t>(y) * m.w + x];
}

// Blends a colour through a mask; the colour may change from pixel to pixel (gradients).
void paintMask(Image& img, const Mask& m, const std::function<Rgb(float x, float y)>& colour,
               float opacity = 1, int dx = 0, int dy = 0) {
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            const float a = maskAt(m, x - dx, y - dy) * opacity;
            if (a <= 0) continue;
            Rgb& p = at(img, x, y);
            p = mix(p, colour(x + 0.5f, y + 0.5f), a);
        }
    }
}

// Two box passes each way: close enough to a Gaussian for soft shadows and glows.
Mask blurred(const Mask& m, int radius) {
    Mask cur = m;
    for (int pass = 0; pass < 2; ++pass) {
        Mask tmp = makeMask(m.w, m.h);
        for (int y = 0; y < m.h; ++y) {
            for (int x = 0; x < m.w; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k)
                    s += maskAt(cur, x + k, y);
                tmp.a[static_cast<std::size_t>(y) * m.w + x] = s / (2 * radius + 1);
            }
        }
        for (int y = 0; y < m.h; ++y) {
            for (int x = 0; x < m.w; ++x) {
                float s = 0;
                for (int k = -radius; k <= radius; ++k)
                    s += maskAt(tmp, x, y + k);
                cur.a[static_cast<std::size_t>(y) * m.w + x] = s / (2 * radius + 1);
            }
        }
    }
    return cur;
}

// Grows a mask by a disc of the given radius; used for the dark stroke around letters.
Mask grown(const Mask& m, float radius) {
    Mask out = makeMask(m.w, m.h);
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < m.h; ++y) {
        for (int x = 0; x < m.w; ++x) {
            float best = 0;
            for (int j = -r; j <= r; ++j) {
                for (int i = -r; i <= r; ++i) {
                    const float d = std::sqrt(static_cast<float>(i * i + j * j));
                    const float fall = clamp01(radius + 0.5f - d);
                    if (fall > 0) best = std::max(best, maskAt(m, x + i, y + j) * fall);
                }
            }
            out.a[static_cast<std::size_t>(y) * m.w + x] = best;
        }
    }
    return out;
}

struct Font {
    FT_Face face = nullptr;
};

FT_Library freetype = nullptr;

Font loadFont(const char* file) {
    Font f;
    const std::string path = std::string(FONT_DIR) + file;
    if (FT_New_Face(freetype, path.c_str(), 0, &f.face) != 0) {
        std::fprintf(stderr, "gen-faces: cannot open %s\n", path.c_str());
        std::exit(1);
    }
    return f;
}

// Renders one glyph at any angle with its centre at (cx, cy) in image pixels, adding its coverage
// to the mask. The angle turns clockwise on screen.
void glyphCentred(Mask& m, const Font& f, float size, unsigned long ch, float cx, float cy,
                  float angle) {
    FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(std::lround(size)));
    FT_Set_Transform(f.face, nullptr, nullptr);
    if (FT_Load_Char(f.face, ch, FT_LOAD_NO_HINTING) != 0) return;
    const FT_Glyph_Metrics& gm = f.face->glyph->metrics;
    // The ink box's centre from the origin, in FreeType's y-up units.
    const float bx = (gm.horiBearingX + gm.width / 2.0f) / 64.0f;
    const float by = (gm.horiBearingY - gm.height / 2.0f) / 64.0f;
    const float a = -angle; // clockwise on a y-down screen is counter-clockwise in y-up space
    const float ca = std::cos(a), sa = std::sin(a);
    FT_Matrix rot;
    rot.xx = static_cast<FT_Fixed>(std::lround(ca * 65536));
    rot.xy = static_cast<FT_Fixed>(std::lround(-sa * 65536));
    rot.yx = static_cast<FT_Fixed>(std::lround(sa * 65536));
    rot.yy = static_cast<FT_Fixed>(std::lround(ca * 65536));
    const float penX = cx - (ca * bx - sa * by);
    const float penY = -cy - (sa * bx + ca * by);
    FT_Vector delta;
    delta.x = static_cast<FT_Pos>(std::lround(penX * 64));
    delta.y = static_cast<FT_Pos>(std::lround(penY * 64));
    FT_Set_Transform(f.face, &rot, &delta);
    if (FT_Load_Char(f.face, ch, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) return;
    const FT_GlyphSlot g = f.face->glyph;
    for (unsigned row = 0; row < g->bitmap.rows; ++row) {
        for (unsigned col = 0; col < g->bitmap.width; ++col) {
            const int x = g->bitmap_left + static_cast<int>(col);
            const int y = -g->bitmap_top + static_cast<int>(row);
            if (x < 0 || y < 0 || x >= m.w || y >= m.h) continue;
            const float v = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0f;
            float& d = m.a[static_cast<std::size_t>(y) * m.w + x];
            d = std::min(1.0f, d + v);
        }
    }
    FT_Set_Transform(f.face, nullptr, nullptr);
}

// Advance widths of a line, kerning and extra letter spacing included.
std::vector<float> advances(const Font& f, float size, const std::string& text, float spacing) {
    FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(std::lround(size)));
    FT_Set_Transform(f.face, nullptr, nullptr);
    std::vector<float> out;
    FT_UInt prev = 0;
    for (const char c : text) {
        const FT_UInt index = FT_Get_Char_Index(f.face, static_cast<unsigned char>(c));
        float kern = 0;
        if (prev != 0 && FT_HAS_KERNING(f.face)) {
            FT_Vector k;
            FT_Get_Kerning(f.face, prev, index, FT_KERNING_UNFITTED, &k);
            kern = k.x / 64.0f;
        }
        FT_Load_Glyph(f.face, index, FT_LOAD_NO_HINTING);
        if (!out.empty()) out.back() += kern;
        out.push_back(f.face->glyph->advance.x / 64.0f + spacing);
        prev = index;
    }
    return out;
}

float lineWidth(const Font& f, float size, const std::string& text, float spacing) {
    const std::vector<float> adv = advances(f, size, text, spacing);
    float w = 0;
    for (const float a : adv)
        w += a;
    return w - spacing;
}

// Renders a line of text upright with its baseline starting at (x, baseline).
void textLine(Mask& m, const Font& f, float size, const std::string& text, float x, float baseline,
              float spacing = 0) {
    const std::vector<float> adv = advances(f, size, text, spacing);
    float pen = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        FT_Vector delta;
        delta.x = static_cast<FT_Pos>(std::lround(pen * 64));
        delta.y = static_cast<FT_Pos>(std::lround(-baseline * 64));
        FT_Set_Transform(f.face, nullptr, &delta);
        if (FT_Load_Char(f.face, static_cast<unsigned char>(text[i]),
                         FT_LOAD_NO_HINTING | FT_LOAD_RENDER) == 0) {
            const FT_GlyphSlot g = f.face->glyph;
            for (unsigned row = 0; row < g->bitmap.rows; ++row) {
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    const int px = g->bitmap_left + static_cast<int>(col);
                    const int py = -g->bitmap_top + static_cast<int>(row);
                    if (px < 0 || py < 0 || px >= m.w || py >= m.h) continue;
                    const float v = g->bitmap.buffer[row * g->bitmap.pitch + col] / 255.0f;
                    float& d = m.a[static_cast<std::size_t>(py) * m.w + px];
                    d = std::min(1.0f, d + v);
                }
            }
        }
        pen += adv[i];
    }
    FT_Set_Transform(f.face, nullptr, nullptr);
}

void textCentred(Mask& m, const Font& f, float size, const std::string& text, float cx,
                 float baseline, float spacing = 0) {
    textLine(m, f, size, text, cx - lineWidth(f, size, text, spacing) / 2, baseline, spacing);
}

// ---- Shared looks ------------------------------------------------------------------------------

const Rgb GROUND = rgb(191, 191, 191);
const Rgb GOLD_DEEP = rgb(120, 72, 10);
const Rgb GOLD = rgb(214, 160, 40);
const Rgb GOLD_LIGHT = rgb(255, 228, 140);
const Rgb INK = rgb(40, 22, 4);

// Light comes from the upper left, a little in front of the picture, for every shaded surface.
struct Vec3 {
    float x, y, z;
};
Vec3 normalised(Vec3 v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}
const Vec3 LIGHT = normalised({-0.55f, -0.7f, 0.9f});

// Polished gold for a surface with the given normal.
Rgb goldLit(Vec3 n) {
    const float diffuse = std::max(0.0f, n.x * LIGHT.x + n.y * LIGHT.y + n.z * LIGHT.z);
    // Blinn highlight with the viewer straight in front.
    const Vec3 half = normalised({LIGHT.x, LIGHT.y, LIGHT.z + 1});
    const float shine = std::pow(std::max(0.0f, n.x * half.x + n.y * half.y + n.z * half.z), 28.0f);
    Rgb c = mix(GOLD_DEEP, GOLD, clamp01(diffuse * 1.15f));
    c = mix(c, GOLD_LIGHT, clamp01(diffuse - 0.75f) * 2.0f);
    return added(c, scaled(rgb(255, 250, 225), shine * 0.9f));
}

// The medallion every frame sits in: a gold rim around a deep sea-blue disc, lit from the upper
// left, with a soft shadow on the grey. Frame-local coordinates, centre (43.5, 43.5).
constexpr float CX = 43.5f, CY = 43.5f;
constexpr float DISC_R = 41.0f;
constexpr float RIM_IN = 37.2f;

void drawMedallion(Image& img, int ox, int oy) {
    // Shadow, offset down and right, kept inside the 87 x 87 square.
    drawShape(img, ox, oy, ox + 87, oy + 87, [&](float x, float y) {
        const float d = std::hypot(x - ox - CX - 1.2f, y - oy - CY - 1.6f);
        Sample s;
        s.alpha = (1 - smoothstep(DISC_R - 1.5f, DISC_R + 1.8f, d)) * 0.45f;
        s.colour = rgb(70, 70, 80);
        return s;
    });
    drawShape(img, ox, oy, ox + 87, oy + 87, [&](float x, float y) {
        const float dx = x - ox - CX, dy = y - oy - CY;
        const float d = std::hypot(dx, dy);
        Sample s;
        if (d > DISC_R) return s;
        s.alpha = 1;
        if (d >= RIM_IN) {
            // A rounded rim: the normal tilts outward across its width.
            const float u = (d - (RIM_IN + DISC_R) / 2) / ((DISC_R - RIM_IN) / 2);
            const float t = std::clamp(u, -1.0f, 1.0f) * 0.9f;
            const Vec3 n = normalised({dx / d * t, dy / d * t, std::sqrt(1 - t * t)});
            s.colour = goldLit(n);
            if (d > DISC_R - 0.7f || d < RIM_IN + 0.6f) s.colour = mix(s.colour, INK, 0.55f);
            return s;
        }
        // Sea-blue glass, brightest up and left, darker towards the rim.
        const float g = std::hypot(dx + 11, dy + 13) / (RIM_IN * 1.6f);
        s.colour = mix(rgb(46, 112, 170), rgb(8, 26, 64), clamp01(g));
        // An inner shadow under the rim.
        s.colour = mix(s.colour, rgb(3, 10, 28), smoothstep(RIM_IN - 4, RIM_IN, d) * 0.6f);
        return s;
    });
}

// ---- Frames 0..11: the ring of letters gathers into the monogram -------------------------------

struct Fonts {
    Font sansBold, serifBold, serifBoldItalic, serifItalic;
};

void drawMonogramFrame(Image& img, const Fonts& fonts, int ox, int oy, int frame) {
    drawMedallion(img, ox, oy);
    const std::string name = "SEASCAN";
    const int count = static_cast<int>(name.size());
    const float t = frame / 11.0f;

    // First the ring swirls inward and pours into the middle, shrinking and fading; then the
    // monogram blooms out of the middle where the letters vanished.
    const float u = clamp01(t / 0.62f);
    const float ringR = 28.5f * (1 - std::pow(u, 1.4f) * 0.92f);
    const float spin = 200.0f * PI / 180.0f * smoothstep(0.0f, 1.0f, u);
    const float size = 13.0f * (1 - 0.65f * u);
    const float fade = 1 - smoothstep(0.6f, 0.88f, u);
    Mask fading = makeMask(img.w, img.h);
    for (int i = 0; i < count; ++i) {
        const float phi = -PI / 2 + i * 2 * PI / count + spin;
        glyphCentred(fading, fonts.sansBold, size, static_cast<unsigned char>(name[i]),
                     ox + CX + ringR * std::cos(phi), oy + CY + ringR * std::sin(phi),
                     phi + PI / 2);
    }
    const Rgb pale = rgb(236, 226, 190);
    // A glow gathers in the middle while the letters pour in.
    const float glow = smoothstep(0.2f, 0.45f, t) * (1 - smoothstep(0.55f, 0.85f, t));
    if (glow > 0) {
        drawShape(img, ox, oy, ox + 87, oy + 87, [&](float x, float y) {
            Sample s;
            const float d = std::hypot(x - ox - CX, y - oy - CY);
            s.alpha = glow * 0.75f * std::exp(-d * d / 140.0f);
            s.colour = rgb(170, 215, 255);
            return s;
        });
    }
    if (fade > 0) {
        paintMask(
            img, blurred(fading, 1), [](float, float) { return rgb(0, 8, 24); }, 0.6f * fade, 1, 1);
        paintMask(
            img, fading, [&](float, float) { return pale; }, fade);
    }
    const float bloom = smoothstep(0.36f, 1.0f, t);
    const float sizeS = 16.0f + 36.0f * bloom;
    const float showS = smoothstep(0.47f, 0.55f, t);
    Mask letters = makeMask(img.w, img.h);
    if (showS > 0) glyphCentred(letters, fonts.serifBold, sizeS, 'S', ox + CX, oy + CY, 0);

    // A thin gold circle closes round the monogram once it has bloomed.
    const float v = clamp01((t - 0.46f) / 0.5f);
    const float arc = (1 - (1 - v) * (1 - v)) * 2 * PI;
    if (arc > 0) {
        drawShape(img, ox, oy, ox + 87, oy + 87, [&](float x, float y) {
            const float dx = x - ox - CX, dy = y - oy - CY;
            const float d = std::hypot(dx, dy);
            Sample s;
            const float ringAt = 31.5f;
            if (std::fabs(d - ringAt) > 1.3f) return s;
            // Angle from the top, -pi..pi; the arc grows both ways from the top.
            const float a = std::atan2(dx, -dy);
            if (std::fabs(a) > arc / 2) return s;
            s.alpha = 1;
            const float u = (d - ringAt) / 1.3f;
            s.colour = goldLit(normalised({dx / d * u, dy / d * u, 1}));
            return s;
        });
    }

    // The S in gold with a dark stroke and a shadow.
    if (showS <= 0) return;
    Mask stroke = grown(letters, 1.6f);
    paintMask(
        img, blurred(stroke, 1), [](float, float) { return rgb(0, 6, 20); }, 0.7f * showS, 1, 2);
    paintMask(
        img, stroke, [](float, float) { return INK; }, showS);
    const float top = oy + CY - sizeS * 0.38f, bottom = oy + CY + sizeS * 0.38f;
    paintMask(
        img, letters,
        [&](float, float y) {
            const float v = clamp01((y - top) / (bottom - top));
            Rgb g = mix(GOLD_LIGHT, GOLD, smoothstep(0.0f, 0.45f, v));
            g = mix(g, GOLD_DEEP, smoothstep(0.5f, 1.0f, v) * 0.8f);
            g = mix(g, GOLD_LIGHT,
                    smoothstep(0.47f, 0.5f, v) * (1 - smoothstep(0.5f, 0.56f, v)) * 0.7f);
            return g;
        },
        showS);
}

// ---- Frames 12..23: the turning golden triskelion -----------------------------------------------

struct Arm {
    std::vector<float> x, y, w; // centreline points and half widths, frame-local
};

// One arm is an Euler spiral: its curvature grows along its length, so it sweeps out from the
// hub and curls up tight at its tip.
Arm makeArm(float angle) {
    Arm arm;
    const int steps = 90;
    const float length = 58.0f;
    float x = CX, y = CY, heading = angle;
    for (int i = 0; i <= steps; ++i) {
        const float s = static_cast<float>(i) / steps;
        arm.x.push_back(x);
        arm.y.push_back(y);
        arm.w.push_back(5.6f - 3.3f * s + 1.2f * std::exp(-s * 14.0f));
        const float ds = length / steps;
        const float curvature = 0.015f + 0.2f * std::pow(s, 1.8f);
        heading += curvature * ds;
        x += std::cos(heading) * ds;
        y += std::sin(heading) * ds;
    }
    return arm;
}

struct ArmHit {
    float depth = 1e9f;   // distance from the centreline over half width: below 1 is inside
    float nx = 0, ny = 0; // unit direction from the centreline to the point
};

ArmHit nearestOnArm(const Arm& arm, float px, float py) {
    ArmHit best;
    for (std::size_t i = 0; i + 1 < arm.x.size(); ++i) {
        const float ax = arm.x[i], ay = arm.y[i];
        const float bx = arm.x[i + 1], by = arm.y[i + 1];
        const float vx = bx - ax, vy = by - ay;
        const float len2 = vx * vx + vy * vy;
        const float u = std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0f, 1.0f);
        const float qx = ax + u * vx, qy = ay + u * vy;
        const float dx = px - qx, dy = py - qy;
        const float d = std::hypot(dx, dy);
        const float w = arm.w[i] + u * (arm.w[i + 1] - arm.w[i]);
        const float depth = d / w;
        if (depth < best.depth) {
            best.depth = depth;
            best.nx = d > 1e-6f ? dx / d : 0;
            best.ny = d > 1e-6f ? dy / d : 0;
        }
    }
    return best;
}

void drawEmblemFrame(Image& img, int ox, int oy, int frame) {
    drawMedallion(img, ox, oy);
    // Ten degrees a frame: twelve frames make a third of a turn, which the three arms repeat.
    const float turn = (frame - 12) * 10.0f * PI / 180.0f;
    Arm arms[3];
    for (int k = 0; k < 3; ++k)
        arms[k] = makeArm(turn + k * 2 * PI / 3 - PI / 2);
    const float hubR = 7.0f;
    const float outline = 1.1f; // dark edge, in pixels

    auto emblem = [&](float x, float y, float& depth, float& nx, float& ny) {
        // The hub is a dome in the middle; the arms are round tubes.
        const float hx = x - CX, hy = y - CY;
        const float hd = std::hypot(hx, hy);
        depth = hd / hubR;
        nx = hd > 1e-6f ? hx / hd : 0;
        ny = hd > 1e-6f ? hy / hd : 0;
        for (const Arm& arm : arms) {
            const ArmHit hit = nearestOnArm(arm, x, y);
            if (hit.depth < depth) {
                depth = hit.depth;
                nx = hit.nx;
                ny = hit.ny;
            }
        }
    };

    // The emblem's shadow on the glass.
    drawShape(img, ox, oy, ox + 87, oy + 87, [&](float x, float y) {
        Sample s;
        if (std::hypot(x - ox - CX, y - oy - CY) > RIM_IN) return s;
        float depth, nx, ny;
        emblem(x - ox - 1.6f, y - oy - 2.2f, depth, nx, ny);
        s.alpha = (1 - smoothstep(0.9f, 1.35f, depth)) * 0.55f;
        s.colour = rgb(0, 5, 18);
        return s;
    });
    drawShape(img, ox, oy, ox + 87, oy + 87, [&](float x, float y) {
        Sample s;
        float depth, nx, ny;
        emblem(x - ox, y - oy, depth, nx, ny);
        // The outline grows the shape by about a pixel at the arms' typical width.
        if (depth > 1 + outline / 4.0f) return s;
        s.alpha = 1;
        if (depth > 1) {
            s.colour = INK;
            return s;
        }
        const float t = depth * 0.97f;
        const Vec3 n = normalised({nx * t, ny * t, std::sqrt(1 - t * t)});
        s.colour = goldLit(n);
        return s;
    });
}

// ---- Banners ----------------------------------------------------------------------------------

void drawLogo(Image& img, const Fonts& fonts, int ox, int oy) {
    // "SEASCAN" in heavy letters over a wave, the slogan beneath: 327 x 66. The dialogs put it
    // at x 100 of a client area about 418 wide, so the ink keeps to the first 310 columns.
    constexpr float MID = 157, SPAN = 296;
    Mask word = makeMask(img.w, img.h);
    const float size = 40;
    textCentred(word, fonts.sansBold, size, "SEASCAN", ox + MID, oy + 38, 3.0f);
    const float top = oy + 9, bottom = oy + 38;
    paintMask(
        img, blurred(word, 2), [](float, float) { return rgb(60, 60, 70); }, 0.55f, 2, 2);
    paintMask(img, grown(word, 1.0f), [](float, float) { return rgb(6, 20, 48); });
    paintMask(img, word, [&](float, float y) {
        const float v = clamp01((y - top) / (bottom - top));
        Rgb c = mix(rgb(120, 190, 235), rgb(24, 92, 160), smoothstep(0.0f, 0.5f, v));
        c = mix(c, rgb(12, 48, 110), smoothstep(0.5f, 1.0f, v));
        return c;
    });
    // The wave: a tapered swell across the width, deep blue with a light crest.
    drawShape(img, ox, oy + 38, ox + 327, oy + 52, [&](float x, float y) {
        Sample s;
        const float u = (x - ox - (MID - SPAN / 2)) / SPAN;
        if (u < 0 || u > 1) return s;
        const float crest = oy + 45 + 2.6f * std::sin(u * 2 * PI * 3.0f + 0.6f);
        const float half = 1.8f * std::sin(u * PI);
        const float d = std::fabs(y - crest);
        if (d > half) return s;
        s.alpha = 1;
        s.colour =
            mix(rgb(40, 150, 190), rgb(12, 60, 120), clamp01((y - crest + half) / (2 * half)));
        return s;
    });
    Mask slogan = makeMask(img.w, img.h);
    textCentred(slogan, fonts.serifItalic, 13, "puzzles for curious minds", ox + MID, oy + 63,
                0.6f);
    paintMask(img, slogan, [](float, float) { return rgb(36, 40, 52); });
}

void drawGoldTitle(Image& img, const Font& font, float size, const std::string& text, float cx,
                   float baseline, float spacing) {
    Mask word = makeMask(img.w, img.h);
    textCentred(word, font, size, text, cx, baseline, spacing);
    const float top = baseline - size * 0.72f, bottom = baseline;
    paintMask(
        img, blurred(word, 2), [](float, float) { return rgb(50, 45, 40); }, 0.5f, 2, 2);
    paintMask(img, grown(word, 1.0f), [](float, float) { return INK; });
    paintMask(img, word, [&](float, float y) {
        const float v = clamp01((y - top) / (bottom - top));
        Rgb g = mix(GOLD_LIGHT, GOLD, smoothstep(0.0f, 0.5f, v));
        g = mix(g, GOLD_DEEP, smoothstep(0.55f, 1.0f, v) * 0.9f);
        return g;
    });
}

// A small gold diamond, used to flank the banner titles.
void drawDiamond(Image& img, float cx, float cy, float r) {
    drawShape(img, static_cast<int>(cx - r - 2), static_cast<int>(cy - r - 2),
              static_cast<int>(cx + r + 3), static_cast<int>(cy + r + 3), [&](float x, float y) {
                  Sample s;
                  const float dx = x - cx, dy = y - cy;
                  const float d = std::fabs(dx) + std::fabs(dy);
                  if (d > r + 0.8f) return s;
                  s.alpha = 1;
                  if (d > r) {
                      s.colour = INK;
                      return s;
                  }
                  const float sx = dx < 0 ? -0.6f : 0.6f, sy = dy < 0 ? -0.6f : 0.6f;
                  s.colour = goldLit(normalised({sx, sy, 1}));
                  return s;
              });
}

// A thin gold rule between x0 and x1 that fades out at its outer end.
void drawRule(Image& img, float x0, float x1, float y) {
    drawShape(img, static_cast<int>(std::min(x0, x1)), static_cast<int>(y - 2),
              static_cast<int>(std::max(x0, x1) + 1), static_cast<int>(y + 3),
              [&](float x, float py) {
                  Sample s;
                  const float u = (x - x0) / (x1 - x0); // 0 at the title, 1 at the far end
                  if (u < 0 || u > 1 || std::fabs(py - y) > 0.8f) return s;
                  s.alpha = 1 - u * u;
                  s.colour = mix(GOLD_DEEP, GOLD, 0.5f);
                  return s;
              });
}

void drawTitleBanner(Image& img, const Font& font, float size, const std::string& text, int ox,
                     int oy, int w, float baseline, float spacing) {
    const float cx = ox + w / 2.0f;
    drawGoldTitle(img, font, size, text, cx, oy + baseline, spacing);
    const float half = lineWidth(font, size, text, spacing) / 2;
    const float midY = oy + baseline - size * 0.33f;
    drawDiamond(img, cx - half - 12, midY, 4);
    drawDiamond(img, cx + half + 12, midY, 4);
    // Rules only where the title leaves room for them.
    const float inner = half + 19, outer = std::min(half + 80, w / 2.0f - 4);
    if (outer - inner > 8) {
        drawRule(img, cx - inner, cx - outer, midY);
        drawRule(img, cx + inner, cx + outer, midY);
    }
}

// ---- The icon: a red tile with Happy Guy ------------------------------------------------------

// The icon: a white margin, the black frame and the red ground of a solved tile, and Happy Guy
// drawn in black strokes. The shapes are laid out on a 32-unit square and drawn afresh at every
// size, so a large icon is as sharp as the small one.
Image drawIcon(int size = 32) {
    Image img = makeImage(size, size, rgb(255, 255, 255));
    const float stroke = 1.6f;
    const float unit = 32.0f / static_cast<float>(size);
    drawShape(
        img, 0, 0, size, size,
        [&](float px, float py) {
            Sample s;
            s.alpha = 1;
            const float x = px * unit, y = py * unit;
            const float inset = std::max(std::fabs(x - 16), std::fabs(y - 16));
            if (inset > 15) {
                s.colour = rgb(255, 255, 255);
                return s;
            }
            if (inset > 14) {
                s.colour = rgb(0, 0, 0);
                return s;
            }
            s.colour = rgb(255, 0, 0);
            const float fx = x - 16, fy = y - 16;
            const float d = std::hypot(fx, fy);
            if (std::fabs(d - 10.5f) < stroke / 2) s.colour = rgb(0, 0, 0);
            for (const float ex : {-3.7f, 3.7f}) {
                const float dx = (fx - ex) / 1.35f, dy = (fy + 3.2f) / 2.2f;
                if (dx * dx + dy * dy < 1) s.colour = rgb(0, 0, 0);
            }
            // The smile: the lower part of a circle round a point just above the middle.
            const float md = std::hypot(fx, fy + 1.5f);
            if (std::fabs(md - 7.0f) < stroke / 2 && fy + 1.5f > 2.6f) s.colour = rgb(0, 0, 0);
            return s;
        },
        8);
    return img;
}

// At 16 x 16 smooth edges only blur the face, so the small icon is set pixel by pixel:
// B black, R tile red.
Image drawSmallIcon() {
    static const char* const rows[16] = {
        "BBBBBBBBBBBBBBBB", "BRRRRRRRRRRRRRRB", "BRRRRRBBBBRRRRRB", "BRRRBBRRRRBBRRRB",
        "BRRBRRRRRRRRBRRB", "BRRBRBRRRRBRBRRB", "BRBRRBRRRRBRRBRB", "BRBRRRRRRRRRRBRB",
        "BRBRBRRRRRRBRBRB", "BRBRRBRRRRBRRBRB", "BRRBRRBBBBRRBRRB", "BRRBRRRRRRRRBRRB",
        "BRRRBBRRRRBBRRRB", "BRRRRRBBBBRRRRRB", "BRRRRRRRRRRRRRRB", "BBBBBBBBBBBBBBBB",
    };
    Image img = makeImage(16, 16, rgb(255, 0, 0));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (rows[y][x] == 'B') at(img, x, y) = rgb(0, 0, 0);
        }
    }
    return img;
}

// ---- Output -----------------------------------------------------------------------------------

void put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// A plain Windows bitmap: 14-byte file header, 40-byte info header, 24-bit rows stored bottom-up
// and padded to four bytes.
bool writeBmp(const std::string& path, const Image& img) {
    const std::uint32_t row = (static_cast<std::uint32_t>(img.w) * 3 + 3) & ~3u;
    const std::uint32_t pixels = row * static_cast<std::uint32_t>(img.h);
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + pixels);
    put32(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(img.w));
    put32(out, static_cast<std::uint32_t>(img.h));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0); // no compression
    put32(out, pixels);
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(clamp01(v) * 255)); };
    for (int y = img.h - 1; y >= 0; --y) {
        const std::size_t start = out.size();
        for (int x = 0; x < img.w; ++x) {
            const Rgb& p = img.px[static_cast<std::size_t>(y) * img.w + x];
            out.push_back(byte(p.b));
            out.push_back(byte(p.g));
            out.push_back(byte(p.r));
        }
        while (out.size() - start < row)
            out.push_back(0);
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

// An 8-bit RGB PNG, for the desktop's icon theme.
bool writePng(const std::string& path, const Image& img) {
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(clamp01(v) * 255)); };
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = ::writePng(f, img.w, img.h, [&](int y, unsigned char* rgb) {
        for (int x = 0; x < img.w; ++x) {
            const Rgb& p = img.px[static_cast<std::size_t>(y) * img.w + x];
            rgb[3 * x] = byte(p.r);
            rgb[3 * x + 1] = byte(p.g);
            rgb[3 * x + 2] = byte(p.b);
        }
    });
    return std::fclose(f) == 0 && ok;
}

// The desktop's icons, one drawing per size; 16 pixels is the hand-set one. 192 and 512 are
// the web page's, for its manifest.
bool writeDesktopIcons(const std::string& root) {
    bool ok = writePng(root + "packaging/icons/quorb-16.png", drawSmallIcon());
    for (int size : {32, 48, 64, 128, 192, 256, 512})
        ok = ok && writePng(root + "packaging/icons/quorb-" + std::to_string(size) + ".png",
                            drawIcon(size));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? std::string(argv[1]) + "/" : std::string("./");
    if (FT_Init_FreeType(&freetype) != 0) {
        std::fprintf(stderr, "gen-faces: FreeType does not start\n");
        return 1;
    }
    Fonts fonts;
    fonts.sansBold = loadFont("DejaVuSans-Bold.ttf");
    fonts.serifBold = loadFont("DejaVuSerif-Bold.ttf");
    fonts.serifBoldItalic = loadFont("DejaVuSerif-BoldItalic.ttf");
    fonts.serifItalic = loadFont("DejaVuSerif-Italic.ttf");

    // The face strip's bitmap: 24 frames of 87 x 87 on an 88-pixel pitch, banners below.
    Image faces = makeImage(529, 597, GROUND);
    for (int f = 0; f < 24; ++f) {
        const int ox = 1 + 88 * (f % 6), oy = 1 + 88 * (f / 6);
        if (f < 12) {
            drawMonogramFrame(faces, fonts, ox, oy, f);
        } else {
            drawEmblemFrame(faces, ox, oy, f);
        }
    }
    drawLogo(faces, fonts, 108, 367);
    drawTitleBanner(faces, fonts.serifBold, 29, "The Big Help", 104, 505, 400, 30, 1.0f);
    drawTitleBanner(faces, fonts.serifBoldItalic, 17, "You have solved the Mystery of Quorb!", 100,
                    557, 400, 26, 0.0f);

    const bool ok = writeBmp(root + "resources/bitmaps/IDB_FACES.bmp", faces) &&
                    writeBmp(root + "resources/icons/108.bmp", drawIcon()) &&
                    writeBmp(root + "resources/icons/108_16.bmp", drawSmallIcon()) &&
                    writeBmp(root + "resources/icons/108_48.bmp", drawIcon(48)) &&
                    writeDesktopIcons(root);
    if (!ok) {
        std::fprintf(stderr, "gen-faces: cannot write under %sresources/ or %spackaging/\n",
                     root.c_str(), root.c_str());
        return 1;
    }
    return 0;
}
