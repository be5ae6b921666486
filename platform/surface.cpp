// Surfaces and the raster operations: copies, stretches, rectangles, pixels.
#include "platform/surface.h"

#include <algorithm>

// Negative sizes become 0, giving a surface without pixels. The whole area starts as damage, so
// the first flush covers the fill colour as well.
Surface makeSurface(int width, int height, Colour fill) {
    Surface s;
    s.width = std::max(width, 0);
    s.height = std::max(height, 0);
    // Both sides are widened before multiplying, so the product is not limited to the range of
    // int.
    s.pixels.assign(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height), fill);
    s.damage = {0, 0, s.width, s.height};
    return s;
}

bool rectEmpty(Rect r) {
    return r.right <= r.left || r.bottom <= r.top;
}

Rect rectUnion(Rect a, Rect b) {
    // Empty rectangles must be sorted out before the min and max below, since their edges may be
    // inverted or lie far away and would stretch the result. Two empty ones give the plain zero
    // rectangle.
    if (rectEmpty(a)) return rectEmpty(b) ? Rect{} : b;
    if (rectEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

void markDamage(Surface& surface, Rect rect) {
    // A rectangle wholly outside comes out inverted: 12 to 15 on a surface 10 wide becomes left
    // 12, right 10, which rectUnion takes as empty.
    Rect clipped{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, surface.width),
                 std::min(rect.bottom, surface.height)};
    // Damage is one bounding box, not a list: single pixels at (0, 0) and (9, 9) together mark the
    // full 10 x 10 area.
    surface.damage = rectUnion(surface.damage, clipped);
}

// Reading also resets, so whoever takes the area must present it; a second call returns an empty
// rectangle until something is drawn again.
Rect takeDamage(Surface& surface) {
    Rect r = surface.damage;
    surface.damage = {};
    return r;
}

static bool inside(const Surface& s, int x, int y) {
    return x >= 0 && y >= 0 && x < s.width && y < s.height;
}

Colour pixelAt(const Surface& surface, int x, int y) {
    if (!inside(surface, x, y)) return 0;
    return surface.pixels[static_cast<std::size_t>(y) * surface.width + x];
}

void setPixel(Surface& surface, int x, int y, Colour colour) {
    if (!inside(surface, x, y)) return;
    surface.pixels[static_cast<std::size_t>(y) * surface.width + x] = colour;
    markDamage(surface, {x, y, x + 1, y + 1});
}

void fillRect(Surface& surface, Rect rect, Colour colour) {
    int left = std::max(rect.left, 0);
    int top = std::max(rect.top, 0);
    int right = std::min(rect.right, surface.width);
    int bottom = std::min(rect.bottom, surface.height);
    markDamage(surface, {left, top, right, bottom});
    for (int y = top; y < bottom; ++y) {
        Colour* row = &surface.pixels[static_cast<std::size_t>(y) * surface.width];
        // The max turns an inverted span into an empty one. drawRectangle relies on this: a
        // rectangle 1 wide has an interior running from left + 1 to left, whose rows may still be
        // valid.
        std::fill(row + left, row + std::max(left, right), colour);
    }
}

// Source and destination rows never overlap in the game's copies, which lets the loop vectorise.
static void andRow(Colour* __restrict out, const Colour* __restrict in, int count) {
    for (int i = 0; i < count; ++i)
        out[i] &= in[i];
}

// The operation for one pixel, used by stretchBlit; blit works on whole rows instead.
static Colour combine(Colour dst, Colour src, RasterOp op) {
    switch (op) {
    case RasterOp::Copy:
        return src;
    case RasterOp::And:
        return dst & src;
    case RasterOp::White:
        return rgb(255, 255, 255);
    }
    return src;
}

void blit(Surface& dst, int x, int y, int width, int height, const Surface& src, int srcX, int srcY,
          RasterOp op) {
    // Clip against the destination and, except for a white fill, against the source.
    int x0 = std::max({0, -x, op == RasterOp::White ? 0 : -srcX});
    // x0, x1, y0 and y1 are offsets within the copied block, not coordinates, so one pair serves
    // both surfaces. With x = -3, width = 10 and a destination 5 wide, x0 = 3 and x1 = 8:
    // destination columns 0 to 4 receive source columns srcX + 3 to srcX + 7.
    int y0 = std::max({0, -y, op == RasterOp::White ? 0 : -srcY});
    int x1 = std::min(width, dst.width - x);
    int y1 = std::min(height, dst.height - y);
    if (op != RasterOp::White) {
        x1 = std::min(x1, src.width - srcX);
        y1 = std::min(y1, src.height - srcY);
    }
    markDamage(dst, {x + x0, y + y0, x + x1, y + y1});
    for (int j = y0; j < y1; ++j) {
        Colour* out = &dst.pixels[static_cast<std::size_t>(y + j) * dst.width + x];
        // Nothing of the source is read for White, whose block was not clipped against it either.
        if (op == RasterOp::White) {
            std::fill(out + x0, out + x1, rgb(255, 255, 255));
            continue;
        }
        const Colour* in = &src.pixels[static_cast<std::size_t>(srcY + j) * src.width + srcX];
        if (op == RasterOp::Copy) {
            std::copy(in + x0, in + x1, out + x0);
        } else {
            andRow(out + x0, in + x0, x1 - x0);
        }
    }
}

void stretchBlit(Surface& dst, int x, int y, int width, int height, const Surface& src, int srcX,
                 int srcY, int srcWidth, int srcHeight, RasterOp op) {
    // Besides skipping empty work, this keeps the divisions by width and height below from
    // dividing by zero.
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
    if (width == srcWidth && height == srcHeight) {
        blit(dst, x, y, width, height, src, srcX, srcY, op);
        return;
    }
    // Marks the full destination rectangle, including pixels later skipped because their source
    // lies outside.
    markDamage(dst, {x, y, x + width, y + height});
    for (int j = 0; j < height; ++j) {
        int dy = y + j;
        if (dy < 0 || dy >= dst.height) continue;
        // Rounds down to the nearest source row: 3 rows onto 6 are read as 0, 0, 1, 1, 2, 2, and 6
        // onto 3 as 0, 2, 4. The product is taken in long long so that large sizes do not
        // overflow.
        int sy = srcY + static_cast<int>(static_cast<long long>(j) * srcHeight / height);
        for (int i = 0; i < width; ++i) {
            int dx = x + i;
            if (dx < 0 || dx >= dst.width) continue;
            Colour* out = &dst.pixels[static_cast<std::size_t>(dy) * dst.width + dx];
            if (op == RasterOp::White) {
                *out = rgb(255, 255, 255);
                continue;
            }
            int sx = srcX + static_cast<int>(static_cast<long long>(i) * srcWidth / width);
            // A source position outside leaves the destination pixel as it was, where pixelAt
            // would have supplied black.
            if (!inside(src, sx, sy)) continue;
            *out = combine(*out, src.pixels[static_cast<std::size_t>(sy) * src.width + sx], op);
        }
    }
}

void drawRectangle(Surface& surface, Rect rect, Colour pen, Colour brush, bool hollow) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    // The interior is inset by one pixel on each side, so brush and pen do not overlap: for {0, 0,
    // 4, 3} the brush covers columns 1 and 2 of row 1, and the pen the rest.
    if (!hollow)
        fillRect(surface, {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, brush);
    // Right and bottom are exclusive, so those edges are drawn at right - 1 and bottom - 1. The
    // four strips share their corners, which are simply written twice in the same colour.
    fillRect(surface, {rect.left, rect.top, rect.right, rect.top + 1}, pen);
    fillRect(surface, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, pen);
    fillRect(surface, {rect.left, rect.top, rect.left + 1, rect.bottom}, pen);
    fillRect(surface, {rect.right - 1, rect.top, rect.right, rect.bottom}, pen);
}
