// Drawing surfaces: 32-bit pixels held as 0x00BBGGRR colour values.
#pragma once

#include <cstdint>
#include <vector>

using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue) {
    return static_cast<Colour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(Colour c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Colour c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Colour c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels; // row-major, top row first
    // Where the drawing calls below have written since the window code last took it: the part
    // of a window's client that must reach the screen at the next flush. Empty when nothing.
    Rect damage;
};

struct Point {
    int x = 0;
    int y = 0;
};

enum class RasterOp {
    Copy,  // destination = source
    And,   // destination = destination & source
    White, // destination = white; the source is ignored
};

Surface makeSurface(int width, int height, Colour fill = rgb(0, 0, 0));

bool rectEmpty(Rect r);
// The smallest rectangle holding both; an empty one adds nothing.
Rect rectUnion(Rect a, Rect b);
// Adds the rectangle, clipped to the surface, to its damage. Code that writes pixels by hand
// calls it; the drawing calls here do it themselves.
void markDamage(Surface& surface, Rect rect);
// Gives the damage and starts a new one.
Rect takeDamage(Surface& surface);

// Pixels outside the surface read as black and ignore writes.
Colour pixelAt(const Surface& surface, int x, int y);
void setPixel(Surface& surface, int x, int y, Colour colour);
void fillRect(Surface& surface, Rect rect, Colour colour);

// Copies width x height pixels from (srcX, srcY) of the source to (x, y) of the destination,
// clipped to both surfaces.
void blit(Surface& dst, int x, int y, int width, int height, const Surface& src, int srcX, int srcY,
          RasterOp op);

// Stretches the source rectangle onto the destination rectangle, nearest pixel, clipped.
void stretchBlit(Surface& dst, int x, int y, int width, int height, const Surface& src, int srcX,
                 int srcY, int srcWidth, int srcHeight, RasterOp op);

// A rectangle with a 1-pixel pen; right and bottom edges are exclusive. A hollow rectangle
// draws only its outline and leaves the interior untouched.
void drawRectangle(Surface& surface, Rect rect, Colour pen, Colour brush, bool hollow);
