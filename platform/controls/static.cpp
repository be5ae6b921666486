// The static text: wrapped at blanks and line breaks, in the colours the dialog asks for.
#include <algorithm>

#include "platform/controls/controls.h"
#include "platform/keys.h"

std::vector<std::string> wrapLines(std::string_view text, int width) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // The test includes the end of the text, so empty text gives one empty line and a line break
    // at the very end adds an empty line after it.
    while (start <= text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::string line;
        std::size_t i = 0;
        while (i < para.size()) {
            std::size_t space = para.find(' ', i);
            std::size_t end = space == std::string_view::npos ? para.size() : space;
            std::string word(para.substr(i, end - i));
            std::string tryLine = line.empty() ? word : line + " " + word;
            // A word wider than the whole width is not split; it gets a line to itself and the
            // drawing cuts it.
            if (!line.empty() && textWidth(tryLine) > width) {
                out.push_back(line);
                line = word;
            } else {
                line = tryLine;
            }
            // Steps over one blank only, so the second of two blanks yields an empty word and the
            // spacing inside a line is kept.
            i = end + 1;
        }
        out.push_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

namespace {
void drawStatic(Window& w, Surface& s, const Control& c, int dy) {
    Rect r = offset(c.rect, dy);
    ControlColours colours = askColours(w, c.id, ControlKind::Static);
    fillRect(s, r, colours.brush);
    int y = r.top;
    for (const std::string& line : wrapLines(c.text, r.right - r.left)) {
        // The text background covers just the line's own width, capped at the control; the brush
        // shows beside it.
        int width = std::min(textWidth(line), r.right - r.left);
        fillRect(s, {r.left, y, r.left + width, std::min(y + LINE, r.bottom)},
                 colours.textBackground);
        if (c.enabled)
            drawText(s, r, r.left, y, line, colours.text);
        else
            drawText(s, r, r.left, y, line, COLOUR_GREY_TEXT);
        y += LINE;
    }
}
} // namespace

// The key and mouse entries are null, as static text takes no input.
const ControlClass STATIC_CLASS{drawStatic, nullptr, nullptr, nullptr, nullptr,
                                nullptr,    false,   false,   nullptr};
