// The message box: a dialog made on the spot from its text, with an OK button and, for a
// warning, a warning sign.
#include <algorithm>

#include "platform/controls/controls.h"

namespace {
struct BoxInfo {
    bool warning = false;
};
BoxInfo boxInfo;

void drawWarningSign(Surface& s, int x0, int y0) {
    // A yellow triangle, black edged, with a black exclamation mark: 32 by 32.
    for (int y = 0; y < 29; ++y) {
        int half = y / 2 + 1;
        for (int x = 16 - half; x < 16 + half; ++x) {
            bool edge = x == 16 - half || x == 15 + half || y == 28;
            setPixel(s, x0 + x, y0 + 2 + y, edge ? COLOUR_DARK : rgb(255, 255, 0));
        }
    }
    fillRect(s, {x0 + 14, y0 + 11, x0 + 18, y0 + 23}, COLOUR_DARK);
    fillRect(s, {x0 + 14, y0 + 25, x0 + 18, y0 + 28}, COLOUR_DARK);
    fillRect(s, {x0 + 3, y0 + 31, x0 + 30, y0 + 32}, COLOUR_SHADOW); // its shadow on the face
}

int boxProc(WindowId box, const Message& m) {
    if (m.kind == MessageKind::Command && m.id == COMMAND_OK) {
        endDialog(box, COMMAND_OK);
        return 1;
    }
    if (m.kind == MessageKind::Command && m.id == COMMAND_CANCEL) {
        endDialog(box, COMMAND_OK);
        return 1;
    }
    if (m.kind == MessageKind::Paint) {
        Surface& s = beginPaint(box);
        if (boxInfo.warning) drawWarningSign(s, 11, 11);
        endPaint(box);
        return 1;
    }
    return 0;
}

// A window manager's title font may be wider than ours: the box leaves its caption room for one
// half as wide again, with the title bar's margins and its buttons beside it, so the caption is
// not cut short. A box needs only a close box, but window managers (openbox among them) put an
// icon and three buttons on every title bar, so there is room for four.
int captionRoom(std::string_view caption) {
    constexpr int TITLE_MARGINS = 2 * 12;
    constexpr int TITLE_BUTTONS_ROOM = 4 * 24;
    return std::max(textWidth(caption) + 60,
                    (textWidth(caption) * 3 + 1) / 2 + TITLE_MARGINS + TITLE_BUTTONS_ROOM);
}

int pixelsToUnitsX(int px) {
    return (px * 4 + 5) / 6;
}

int pixelsToUnitsY(int px) {
    return (px * 8 + 12) / 13;
}
} // namespace

void resetMessageBoxes() {
    boxInfo = BoxInfo{};
}

int messageBox(WindowId owner, std::string_view text, std::string_view caption, int style) {
    BoxInfo saved = boxInfo;
    boxInfo.warning = (style & BOX_WARNING) != 0;
    std::vector<std::string> lines = wrapLines(text, 400);
    int textW = 0;
    for (const std::string& l : lines)
        textW = std::max(textW, textWidth(l));
    int textH = static_cast<int>(lines.size()) * LINE;
    int left = boxInfo.warning ? 11 + 32 + 14 : 14;
    int contentH = std::max(textH, boxInfo.warning ? 32 : 0);
    int buttonW = 75, buttonH = 23;
    int width = std::max(left + textW + 18, buttonW + 40);
    width = std::max(width, captionRoom(caption));
    int textTop = 11 + std::max(0, (contentH - textH) / 2);
    int buttonTop = 11 + contentH + 14;
    int height = buttonTop + buttonH + 11;

    DialogTemplate t;
    t.name = std::string(MESSAGE_BOX_TEMPLATE);
    t.caption = caption;
    t.width = pixelsToUnitsX(width);
    t.height = pixelsToUnitsY(height);
    ControlTemplate label;
    label.id = MESSAGE_BOX_TEXT;
    label.kind = ControlKind::Static;
    label.x = pixelsToUnitsX(left);
    label.y = pixelsToUnitsY(textTop);
    label.width = pixelsToUnitsX(textW + 4);
    label.height = pixelsToUnitsY(textH);
    label.text = text;
    ControlTemplate ok;
    ok.id = COMMAND_OK;
    ok.kind = ControlKind::Button;
    ok.style = STYLE_DEFAULT;
    ok.width = 50;
    ok.height = 14;
    ok.x = (t.width - ok.width) / 2;
    ok.y = pixelsToUnitsY(buttonTop);
    ok.text = "OK";
    t.controls = {label, ok};
    int result = runDialog(t, owner, boxProc);
    boxInfo = saved;
    return result < 0 ? COMMAND_OK : result;
}
