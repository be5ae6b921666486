// Painting the sage's portrait for the tile sheet.
#include "sage.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float PI = 3.14159265f;
constexpr int SUPER = 4;
} // namespace

Canvas drawSage(int size) {
    int n = size * SUPER;
    float k = static_cast<float>(n);
    Canvas c = makeCanvas(n, n, Rgb{});
    // Everything below is placed in units of the portrait's side, y growing downwards.
    auto unit = [k](auto test) {
        return [k, test](float x, float y) { return test(x / k, y / k); };
    };
    auto ellipse = [&](float cx, float cy, float rx, float ry, float angle = 0) {
        return unit([=](float x, float y) { return inEllipse(x, y, cx, cy, rx, ry, angle); });
    };
    auto poly = [&](std::vector<float> xy) {
        return unit([xy](float x, float y) { return inPolygon(x, y, xy); });
    };
    auto all = [](float, float) { return true; };

    // Evening sky over the garden, warm near the horizon, with a glow behind the sage's head.
    fill(c, all, [k](float x, float y) {
        float u = y / k;
        Rgb sky =
            mix(rgb255(58, 96, 148), rgb255(236, 190, 128), std::clamp(u * 1.25f, 0.0f, 1.0f));
        float d = std::hypot(x / k - 0.5f, y / k - 0.4f);
        float glow = std::clamp(1 - d / 0.45f, 0.0f, 1.0f);
        return mix(sky, rgb255(255, 238, 190), glow * glow * 0.85f);
    });
    // Far mountains, softened by haze.
    fillSolid(c,
              poly({0.0f, 0.78f, 0.14f, 0.56f, 0.27f, 0.7f, 0.38f, 0.6f, 0.5f, 0.8f, 0.0f, 0.9f}),
              rgb255(120, 140, 170), 0.5f);
    fillSolid(c, poly({0.55f, 0.8f, 0.7f, 0.58f, 0.8f, 0.68f, 0.9f, 0.55f, 1.0f, 0.7f, 1.0f, 0.9f}),
              rgb255(110, 128, 162), 0.5f);

    // The robe: deep blue with a gold collar.
    auto robe = ellipse(0.5f, 1.08f, 0.47f, 0.36f);
    fill(c, robe, [k](float x, float y) {
        float shade = std::clamp((x / k - 0.2f) / 0.6f, 0.0f, 1.0f);
        return mix(rgb255(48, 78, 132), rgb255(26, 44, 86), shade * 0.8f + (y / k - 0.75f) * 0.5f);
    });
    fillSolid(
        c, poly({0.33f, 0.76f, 0.5f, 1.0f, 0.67f, 0.76f, 0.62f, 0.75f, 0.5f, 0.93f, 0.38f, 0.75f}),
        rgb255(222, 182, 84));

    // Ears and the side tufts of hair.
    Rgb skinDark = rgb255(214, 160, 126);
    fillSolid(c, ellipse(0.305f, 0.45f, 0.04f, 0.065f), skinDark);
    fillSolid(c, ellipse(0.695f, 0.45f, 0.04f, 0.065f), skinDark);

    // The head, lit from the upper left.
    fill(c, ellipse(0.5f, 0.42f, 0.2f, 0.24f), [k](float x, float y) {
        float d = std::hypot(x / k - 0.45f, y / k - 0.34f) / 0.3f;
        return mix(rgb255(246, 210, 176), rgb255(212, 156, 120), std::clamp(d, 0.0f, 1.0f));
    });
    fillSolid(c, ellipse(0.43f, 0.27f, 0.07f, 0.035f, -0.3f), rgb255(255, 250, 240), 0.45f);
    for (float side : {-1.0f, 1.0f}) {
        float cx = 0.5f + side * 0.185f;
        fillSolid(c, ellipse(cx, 0.4f, 0.035f, 0.07f, side * 0.25f), rgb255(196, 196, 200));
        fillSolid(c, ellipse(cx - side * 0.004f, 0.395f, 0.028f, 0.062f, side * 0.25f),
                  rgb255(240, 240, 238));
    }

    // The long white beard, with strands.
    auto beard = [=](float x, float y) {
        float u = x / k, v = y / k;
        return inEllipse(u, v, 0.5f, 0.6f, 0.19f, 0.17f) ||
               inPolygon(u, v, {0.33f, 0.6f, 0.67f, 0.6f, 0.58f, 0.86f, 0.5f, 0.96f, 0.42f, 0.86f});
    };
    fill(c, beard, [k](float x, float y) {
        float strands = 0.5f + 0.5f * std::sin(x / k * 110 + std::sin(y / k * 9 + x / k * 4) * 3);
        Rgb white = mix(rgb255(250, 250, 247), rgb255(200, 202, 210), (y / k - 0.55f) * 1.4f);
        return mix(white, rgb255(176, 178, 190), strands * 0.25f);
    });
    // The face above the beard, kept clear of it.
    fill(c, unit([](float x, float y) { return inEllipse(x, y, 0.5f, 0.44f, 0.15f, 0.1f); }),
         [k](float x, float y) {
             float d = std::hypot(x / k - 0.45f, y / k - 0.34f) / 0.3f;
             return mix(rgb255(246, 210, 176), rgb255(212, 156, 120), std::clamp(d, 0.0f, 1.0f));
         });

    // Rosy cheeks, a kind nose, bushy brows and eyes closed in a smile.
    fillSolid(c, ellipse(0.385f, 0.49f, 0.045f, 0.03f), rgb255(236, 130, 120), 0.45f);
    fillSolid(c, ellipse(0.615f, 0.49f, 0.045f, 0.03f), rgb255(236, 130, 120), 0.45f);
    fillSolid(c, ellipse(0.5f, 0.475f, 0.035f, 0.05f), rgb255(222, 160, 126));
    fillSolid(c, ellipse(0.49f, 0.46f, 0.012f, 0.02f), rgb255(255, 236, 214), 0.7f);
    Rgb brow = rgb255(244, 244, 244);
    fillSolid(c, ellipse(0.415f, 0.36f, 0.065f, 0.024f, -0.25f), rgb255(170, 170, 176));
    fillSolid(c, ellipse(0.585f, 0.36f, 0.065f, 0.024f, 0.25f), rgb255(170, 170, 176));
    fillSolid(c, ellipse(0.415f, 0.355f, 0.06f, 0.02f, -0.25f), brow);
    fillSolid(c, ellipse(0.585f, 0.355f, 0.06f, 0.02f, 0.25f), brow);
    Rgb dark = rgb255(70, 44, 36);
    auto eye = [&](float cx) {
        return unit([cx](float x, float y) {
            return onArc(x, y, cx, 0.425f, 0.035f, 0.022f, 0.011f, PI + 0.35f, 2 * PI - 0.35f);
        });
    };
    fillSolid(c, eye(0.425f), dark);
    fillSolid(c, eye(0.575f), dark);

    // The moustache sweeps over the beard; a small smile below it.
    fillSolid(c, ellipse(0.45f, 0.535f, 0.075f, 0.03f, 0.35f), rgb255(206, 206, 212));
    fillSolid(c, ellipse(0.55f, 0.535f, 0.075f, 0.03f, -0.35f), rgb255(206, 206, 212));
    fillSolid(c, ellipse(0.452f, 0.528f, 0.07f, 0.025f, 0.35f), rgb255(252, 252, 250));
    fillSolid(c, ellipse(0.548f, 0.528f, 0.07f, 0.025f, -0.35f), rgb255(252, 252, 250));
    fillSolid(c, unit([](float x, float y) {
                  return onArc(x, y, 0.5f, 0.56f, 0.035f, 0.02f, 0.01f, 0.3f, PI - 0.3f);
              }),
              rgb255(150, 70, 60));

    // A painted look: gentle brush texture over everything, and a dark gold frame.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float u = x / k, v = y / k;
            // Long diagonal strokes rather than a grid of dabs.
            float a = (u + v) * 0.7f, b = (u - v) * 0.7f;
            float brush = valueNoise(a * 40, b * 6, 7) * 0.7f + valueNoise(u * 9, v * 9, 11) * 0.3f;
            float f = 0.96f + 0.07f * brush;
            Rgb& p = at(c, x, y);
            p = {std::min(p.r * f, 1.0f), std::min(p.g * f, 1.0f), std::min(p.b * f, 1.0f)};
            float edge = std::min({u, v, 1 - u, 1 - v});
            if (edge < 0.025f) p = mix(rgb255(120, 86, 30), rgb255(214, 172, 84), edge / 0.025f);
        }
    return shrink(c, SUPER);
}
