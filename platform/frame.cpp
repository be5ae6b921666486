// Window frames drawn by the toolkit itself, for a desktop without a window manager.
#include "platform/frame.h"

#include "platform/draw.h"
#include "platform/window.h"

namespace {
constexpr Colour CAPTION_ACTIVE_LEFT = rgb(0, 0, 128);
constexpr Colour CAPTION_ACTIVE_RIGHT = rgb(16, 132, 208);
constexpr Colour CAPTION_INACTIVE_LEFT = rgb(128, 128, 128);
constexpr Colour CAPTION_INACTIVE_RIGHT = rgb(192, 192, 192);
constexpr int CLOSE_WIDTH = 16;
constexpr int CLOSE_HEIGHT = 14;

// The right and bottom edges lie outside, so a point on the line where two touching rectangles
// meet belongs to just one of them.
bool inside(Rect r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Step 0 gives a and step equal to steps gives b. With x 0, y 16, step 5 and steps 10, mix gives 0
// + 16 * 5 / 10 = 8. The guard on steps is for a caption one pixel wide, where drawWindowFrame
// passes width - 1 = 0.
Colour blend(Colour a, Colour b, int step, int steps) {
    auto mix = [&](int x, int y) { return x + (y - x) * step / (steps > 0 ? steps : 1); };
    return rgb(mix(redOf(a), redOf(b)), mix(greenOf(a), greenOf(b)), mix(blueOf(a), blueOf(b)));
}

Rect shrink(Rect r, int by) {
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// One row shorter than FRAME_CAPTION: the row left over is the line drawWindowFrame fills under
// the caption.
Rect captionBar(Rect outer) {
    return {outer.left + FRAME_BORDER, outer.top + FRAME_BORDER, outer.right - FRAME_BORDER,
            outer.top + FRAME_BORDER + FRAME_CAPTION - 1};
}

// The cross of the close box: two diagonal strokes two pixels wide.
void drawCross(Surface& s, Rect box) {
    int x0 = box.left + 4, y0 = box.top + 3;
    for (int i = 0; i < 7; ++i) {
        for (int w = 0; w < 2; ++w) {
            setPixel(s, x0 + i + w, y0 + i, COLOUR_DARK);
            setPixel(s, x0 + 6 - i + w, y0 + i, COLOUR_DARK);
        }
    }
}

// The caption's title, in bold (the UI font drawn twice, a pixel apart), cut off with "..."
// where it would run under the close box.
void drawTitle(Surface& s, Rect bar, std::string_view caption) {
    // The 10 is the 3 pixels before the text, a gap of 5 before the close box and the 2 after it.
    int room = bar.right - bar.left - CLOSE_WIDTH - 10;
    std::string text(caption);
    // The extra pixel is for the second copy of the text, drawn one to the right.
    if (textWidth(text) + 1 > room) {
        // Each try measures the text with its dots. If even the dots are too wide, the loop stops
        // at the empty text and they are drawn all the same.
        while (!text.empty() && textWidth(text + "...") + 1 > room)
            text.pop_back();
        text += "...";
    }
    int y = bar.top + (bar.bottom - bar.top - TEXT_LINE_HEIGHT) / 2;
    drawText(s, bar.left + 3, y, text, COLOUR_LIGHT);
    drawText(s, bar.left + 4, y, text, COLOUR_LIGHT);
}
} // namespace

Rect frameAround(Rect pixelArea) {
    return {pixelArea.left - FRAME_BORDER, pixelArea.top - FRAME_BORDER - FRAME_CAPTION,
            pixelArea.right + FRAME_BORDER, pixelArea.bottom + FRAME_BORDER};
}

// Both the drawing and frameHitTest take the box from here, so the place that is clicked is the
// place that is drawn.
Rect frameCloseBox(Rect outer) {
    Rect bar = captionBar(outer);
    int top = bar.top + (bar.bottom - bar.top - CLOSE_HEIGHT) / 2;
    return {bar.right - 2 - CLOSE_WIDTH, top, bar.right - 2, top + CLOSE_HEIGHT};
}

void drawWindowFrame(Surface& desktop, Rect outer, std::string_view caption, bool active) {
    drawWindowEdge(desktop, outer);
    drawFrame(desktop, shrink(outer, 2), COLOUR_FACE);
    Rect bar = captionBar(outer);
    // The line between the caption and the pixel area.
    fillRect(desktop, {bar.left, bar.bottom, bar.right, bar.bottom + 1}, COLOUR_FACE);
    Colour left = active ? CAPTION_ACTIVE_LEFT : CAPTION_INACTIVE_LEFT;
    Colour right = active ? CAPTION_ACTIVE_RIGHT : CAPTION_INACTIVE_RIGHT;
    // Painted a column at a time, over width - 1 steps so that the last column has exactly the
    // right-hand colour. The title and the close box come after, as the gradient would cover them.
    int width = bar.right - bar.left;
    for (int x = 0; x < width; ++x)
        fillRect(desktop, {bar.left + x, bar.top, bar.left + x + 1, bar.bottom},
                 blend(left, right, x, width - 1));
    drawTitle(desktop, bar, caption);
    Rect box = frameCloseBox(outer);
    fillRect(desktop, box, COLOUR_FACE);
    drawRaisedEdge(desktop, box);
    drawCross(desktop, box);
}

FramePart frameHitTest(Rect outer, Point point) {
    if (!inside(outer, point)) return FramePart::Outside;
    // The close box lies within the caption bar, so it must be tested first or it would count as
    // Caption.
    if (inside(frameCloseBox(outer), point)) return FramePart::CloseBox;
    if (inside(captionBar(outer), point)) return FramePart::Caption;
    // Undoes frameAround. What is in none of the parts is Border, and that includes the line under
    // the caption.
    Rect area = {outer.left + FRAME_BORDER, outer.top + FRAME_BORDER + FRAME_CAPTION,
                 outer.right - FRAME_BORDER, outer.bottom - FRAME_BORDER};
    return inside(area, point) ? FramePart::Client : FramePart::Border;
}
