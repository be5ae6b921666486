// A floating-point RGB canvas with antialiased shapes, drawn large and shrunk for smooth edges.
#pragma once

#include <functional>
#include <vector>

struct Rgb {
    float r = 1, g = 1, b = 1;
};
Rgb mix(Rgb a, Rgb b, float t);
Rgb rgb255(int r, int g, int b);

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};
Canvas makeCanvas(int width, int height, Rgb fill);
Rgb& at(Canvas& c, int x, int y);
Rgb at(const Canvas& c, int x, int y);

// A shape is a test on a point in canvas units; paint tints every pixel inside it, with the
// colour given per point and an opacity.
using Inside = std::function<bool(float x, float y)>;
using Paint = std::function<Rgb(float x, float y)>;
void fill(Canvas& c, const Inside& inside, const Paint& paint, float opacity = 1);
void fillSolid(Canvas& c, const Inside& inside, Rgb colour, float opacity = 1);

// Shape tests.
bool inEllipse(float x, float y, float cx, float cy, float rx, float ry, float angle = 0);
bool inPolygon(float x, float y, const std::vector<float>& xy);
// A band of the given thickness along an ellipse's outline, between two angles (radians, 0 =
// right, growing clockwise on screen).
bool onArc(float x, float y, float cx, float cy, float rx, float ry, float thickness, float from,
           float to);

// Shrinks by an integer factor, averaging each block.
Canvas shrink(const Canvas& big, int factor);
// Gaussian blur of a single-channel map.
std::vector<float> blur(const std::vector<float>& map, int width, int height, float sigma);
// Smooth value noise in 0..1 for a painted texture.
float valueNoise(float x, float y, unsigned seed);
