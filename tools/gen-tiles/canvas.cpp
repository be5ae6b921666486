// A floating-point canvas with smooth shapes, for painting the tile art.
#include "canvas.h"

#include <algorithm>
#include <cmath>

// Shapes are painted by testing pixel centres, with no softening of their own: a caller draws on a
// canvas several times too large, then shrink averages blocks of pixels, which turns the hard
// edges smooth. Each fill blends over what is already there, so the order of calls decides what
// lies on top. blur and valueNoise stand apart from the canvas, working on plain floats.
Rgb mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb rgb255(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f};
}

Canvas makeCanvas(int width, int height, Rgb fillColour) {
    Canvas c;
    c.width = width;
    c.height = height;
    c.pixels.assign(static_cast<std::size_t>(width) * height, fillColour);
    return c;
}

// Pixels lie row by row from the top. Nothing checks the range, so x and y must already be inside
// the canvas.
Rgb& at(Canvas& c, int x, int y) {
    return c.pixels[static_cast<std::size_t>(y) * c.width + x];
}
Rgb at(const Canvas& c, int x, int y) {
    return c.pixels[static_cast<std::size_t>(y) * c.width + x];
}

void fill(Canvas& c, const Inside& inside, const Paint& paint, float opacity) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // The half moves the test to the pixel's centre, so a shape covers its left and right
            // edges evenly.
            float px = x + 0.5f, py = y + 0.5f;
            if (inside(px, py)) at(c, x, y) = mix(at(c, x, y), paint(px, py), opacity);
        }
}

void fillSolid(Canvas& c, const Inside& inside, Rgb colour, float opacity) {
    fill(
        c, inside, [colour](float, float) { return colour; }, opacity);
}

bool inEllipse(float x, float y, float cx, float cy, float rx, float ry, float angle) {
    float dx = x - cx, dy = y - cy;
    if (angle != 0) {
        float c = std::cos(angle), s = std::sin(angle);
        // Turns the offset into the ellipse's own axes; with y growing downwards, a positive angle
        // tilts the shape clockwise.
        float u = dx * c + dy * s, v = -dx * s + dy * c;
        dx = u;
        dy = v;
    }
    return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1;
}

bool inPolygon(float x, float y, const std::vector<float>& xy) {
    bool in = false;
    std::size_t n = xy.size() / 2;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        // Each edge crossed to the right of the point flips the answer. A level edge fails the
        // first test, so the division never meets a zero height.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

bool onArc(float x, float y, float cx, float cy, float rx, float ry, float thickness, float from,
           float to) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float r = std::sqrt(dx * dx + dy * dy);
    // r is 1 on the outline, so the mean radius brings the distance back to canvas units. The band
    // is exact on a circle and only approximate on an ellipse.
    float scaleR = (rx + ry) / 2;
    if (std::fabs(r - 1) * scaleR > thickness / 2) return false;
    float a = std::atan2(dy, dx);
    // atan2 gives -pi to pi. For an arc from 1.2 pi to 1.8 pi, straight up comes as -0.5 pi and
    // becomes 1.5 pi, which falls inside.
    if (a < from) a += 2 * static_cast<float>(M_PI);
    return a >= from && a <= to;
}

Canvas shrink(const Canvas& big, int factor) {
    // Integer division drops any columns and rows left over at the right and bottom.
    Canvas small = makeCanvas(big.width / factor, big.height / factor, Rgb{});
    float n = static_cast<float>(factor * factor);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            Rgb sum{0, 0, 0};
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    Rgb p = at(big, x * factor + i, y * factor + j);
                    sum.r += p.r;
                    sum.g += p.g;
                    sum.b += p.b;
                }
            at(small, x, y) = {sum.r / n, sum.g / n, sum.b / n};
        }
    return small;
}

std::vector<float> blur(const std::vector<float>& map, int width, int height, float sigma) {
    // Three sigmas hold nearly all the weight: sigma 1.8 gives radius 6, so 13 weights.
    int radius = static_cast<int>(std::ceil(sigma * 3));
    std::vector<float> kernel(2 * radius + 1);
    float total = 0;
    for (int i = -radius; i <= radius; ++i)
        total += kernel[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
    // Weights that sum to 1 keep a flat area at its level.
    for (float& k : kernel)
        k /= total;
    std::vector<float> across(map.size(), 0), out(map.size(), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int i = -radius; i <= radius; ++i) {
                // Past the border the edge value repeats, so the rim doesn't fade.
                int sx = std::clamp(x + i, 0, width - 1);
                across[y * width + x] += map[y * width + sx] * kernel[i + radius];
            }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int i = -radius; i <= radius; ++i) {
                int sy = std::clamp(y + i, 0, height - 1);
                out[y * width + x] += across[sy * width + x] * kernel[i + radius];
            }
    return out;
}

namespace {
// Unsigned arithmetic wraps, so negative coordinates work too, and the same point and seed give
// the same value.
float hash(int x, int y, unsigned seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
} // namespace

float valueNoise(float x, float y, unsigned seed) {
    // floor, not a plain cast, keeps the fraction in 0..1 below zero: -0.25 gives cell -1 and
    // fraction 0.75.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // The curve is flat at 0 and 1, so neighbouring cells meet without a crease.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = hash(x0, y0, seed), b = hash(x0 + 1, y0, seed);
    float c = hash(x0, y0 + 1, seed), d = hash(x0 + 1, y0 + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}
