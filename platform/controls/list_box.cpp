// The list box: lines in the order added, a selection, a vertical scroll bar, the wheel.
#include <algorithm>

#include "platform/controls/controls.h"
#include "platform/keys.h"

Rect listInner(const Control& c) {
    Rect r = c.rect;
    if (c.style & STYLE_BORDER) r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    return r;
}

int visibleLines(const Control& c) {
    return std::max(1, (listInner(c).bottom - listInner(c).top) / LINE);
}

bool hasScrollBar(const Control& c) {
    return (c.style & STYLE_VSCROLL) && static_cast<int>(c.lines.size()) > visibleLines(c);
}

int maxTop(const Control& c) {
    return std::max(0, static_cast<int>(c.lines.size()) - visibleLines(c));
}

void scrollTo(Window& w, Control& c, int top) {
    int t = std::clamp(top, 0, maxTop(c));
    if (t != c.top) {
        c.top = t;
        changed(w);
    }
}

ScrollParts scrollParts(const Control& c) {
    Rect in = listInner(c);
    ScrollParts p;
    p.bar = {in.right - SCROLL_WIDTH, in.top, in.right, in.bottom};
    int arrow = std::min(SCROLL_WIDTH, (in.bottom - in.top) / 2);
    p.up = {p.bar.left, p.bar.top, p.bar.right, p.bar.top + arrow};
    p.down = {p.bar.left, p.bar.bottom - arrow, p.bar.right, p.bar.bottom};
    p.track = p.down.top - p.up.bottom;
    int count = static_cast<int>(c.lines.size());
    p.thumbSize = count ? std::max(8, p.track * visibleLines(c) / count) : p.track;
    p.thumbSize = std::min(p.thumbSize, p.track);
    int range = maxTop(c);
    int y = p.up.bottom + (range ? (p.track - p.thumbSize) * c.top / range : 0);
    p.thumb = {p.bar.left, y, p.bar.right, y + p.thumbSize};
    return p;
}

namespace {
void listSelectAndShow(Window& w, Control& c, int index, bool tell) {
    int count = static_cast<int>(c.lines.size());
    if (count == 0) return;
    index = std::clamp(index, 0, count - 1);
    if (index < c.top) scrollTo(w, c, index);
    if (index >= c.top + visibleLines(c)) scrollTo(w, c, index - visibleLines(c) + 1);
    if (index == c.selected) return;
    c.selected = index;
    changed(w);
    if (tell && (c.style & STYLE_NOTIFY)) notify(w, c, NOTIFY_SELECTION_CHANGED);
}

bool listKey(Window& w, Control& c, int key) {
    int page = visibleLines(c);
    int at = c.selected < 0 ? c.top - 1 : c.selected;
    switch (key) {
    case KEY_UP:
        listSelectAndShow(w, c, std::max(at - 1, 0), true);
        return true;
    case KEY_DOWN:
        listSelectAndShow(w, c, at + 1, true);
        return true;
    case KEY_PAGE_UP:
        listSelectAndShow(w, c, std::max(at - page + 1, 0), true);
        return true;
    case KEY_PAGE_DOWN:
        listSelectAndShow(w, c, at + page - 1, true);
        return true;
    case KEY_HOME:
        listSelectAndShow(w, c, 0, true);
        return true;
    case KEY_END:
        listSelectAndShow(w, c, static_cast<int>(c.lines.size()) - 1, true);
        return true;
    default:
        return false;
    }
}

void listMouseDown(Window& w, Control& c, Point p) {
    if (hasScrollBar(c) && p.x >= scrollParts(c).bar.left) {
        ScrollParts s = scrollParts(c);
        if (inside(s.up, p))
            scrollTo(w, c, c.top - 1);
        else if (inside(s.down, p))
            scrollTo(w, c, c.top + 1);
        else if (p.y < s.thumb.top)
            scrollTo(w, c, c.top - visibleLines(c));
        else if (p.y >= s.thumb.bottom)
            scrollTo(w, c, c.top + visibleLines(c));
        else
            c.thumbGrab = p.y - s.thumb.top;
        return;
    }
    int line = c.top + (p.y - listInner(c).top) / LINE;
    if (line >= 0 && line < static_cast<int>(c.lines.size())) listSelectAndShow(w, c, line, true);
}

void listThumbDrag(Window& w, Control& c, Point p) {
    ScrollParts s = scrollParts(c);
    int room = s.track - s.thumbSize;
    if (room <= 0) return;
    int y = p.y - c.thumbGrab - s.up.bottom;
    scrollTo(w, c, (y * maxTop(c) + room / 2) / room);
}

void drawScrollArrowBox(Surface& s, Rect r, int direction, bool enabled) {
    fillRect(s, r, COLOUR_FACE);
    drawRaisedEdge(s, r);
    drawArrow(s, r, direction, enabled ? COLOUR_DARK : COLOUR_SHADOW);
}

void drawListBox(Window& w, Surface& s, const Control& c, int dy) {
    Rect r = offset(c.rect, dy);
    if (c.style & STYLE_BORDER) drawSunkenEdge(s, r);
    Rect in = offset(listInner(c), dy);
    fillRect(s, in, c.enabled ? COLOUR_WINDOW : COLOUR_FACE);
    bool focused = w.focus >= 0 && &w.controls[w.focus] == &c;
    Rect lines = in;
    if (hasScrollBar(c)) {
        lines.right = scrollParts(c).bar.left;
        drawScrollBar(s, c, dy);
    }
    drawListLines(s, c, lines, c.top, c.selected, focused, true);
    if (focused && c.selected < 0)
        drawFocusFrame(s, {lines.left, lines.top, lines.right, lines.top + LINE});
}
} // namespace

void drawListLines(Surface& s, const Control& c, Rect area, int top, int hot, bool focused,
                   bool frameHot) {
    int y = area.top;
    // Whole lines only, as a list box of whole-line height shows them.
    for (int i = top; i < static_cast<int>(c.lines.size()) && y + LINE <= area.bottom;
         ++i, y += LINE) {
        Rect row{area.left, y, area.right, std::min(y + LINE, area.bottom)};
        bool selected = i == hot;
        if (selected) fillRect(s, row, COLOUR_SELECTION);
        drawText(s, row, row.left + 2, y, c.lines[i],
                 selected ? COLOUR_SELECTED_TEXT : COLOUR_TEXT);
        if (selected && focused && frameHot) drawFocusFrame(s, row);
    }
}

void drawScrollBar(Surface& s, const Control& c, int dy) {
    ScrollParts p = scrollParts(c);
    // The track is a fine check of white and face grey.
    Rect track = offset({p.bar.left, p.up.bottom, p.bar.right, p.down.top}, dy);
    for (int y = track.top; y < track.bottom; ++y)
        for (int x = track.left; x < track.right; ++x)
            setPixel(s, x, y, ((x + y) & 1) ? COLOUR_LIGHT : COLOUR_FACE);
    drawScrollArrowBox(s, offset(p.up, dy), -1, c.top > 0);
    drawScrollArrowBox(s, offset(p.down, dy), 1, c.top < maxTop(c));
    Rect thumb = offset(p.thumb, dy);
    fillRect(s, thumb, COLOUR_FACE);
    drawRaisedEdge(s, thumb);
}

namespace {
bool listBoxKey(Window& w, Control& c, int key, int /*mods*/) {
    return listKey(w, c, key);
}

void listBoxMouseMove(Window& w, Control& c, Point p) {
    if (c.thumbGrab >= 0) listThumbDrag(w, c, p);
}

// A list box is a Tab stop only when its template says so.
bool listBoxTabStop(const Control& c) {
    return c.enabled && (c.style & STYLE_TABSTOP) != 0;
}
} // namespace

const ControlClass LIST_BOX_CLASS{drawListBox, listBoxKey,     listMouseDown, listBoxMouseMove,
                                  nullptr,     listBoxTabStop, true,          false};

int listAdd(WindowId dialog, int id, std::string_view line) {
    Control* c = control(dialog, id);
    if (!c || (c->kind != ControlKind::ListBox && c->kind != ControlKind::ComboBox)) return -1;
    c->lines.emplace_back(line);
    if (Window* w = dialogOf(dialog)) changed(*w);
    return static_cast<int>(c->lines.size()) - 1;
}

void listReset(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    if (!c) return;
    c->lines.clear();
    c->top = 0;
    c->selected = -1;
    c->hot = -1;
    if (c->kind == ControlKind::ComboBox) {
        closeDrop(*c);
        c->text.clear();
        c->caret = c->anchor = c->scroll = 0;
    }
    if (Window* w = dialogOf(dialog)) changed(*w);
}

int listCount(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c ? static_cast<int>(c->lines.size()) : 0;
}

std::vector<std::string> listLines(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c ? c->lines : std::vector<std::string>{};
}

void listSelect(WindowId dialog, int id, int index) {
    Window* w = dialogOf(dialog);
    Control* c = control(dialog, id);
    if (!w || !c) return;
    if (index < 0 || index >= static_cast<int>(c->lines.size())) {
        c->selected = -1;
        changed(*w);
        return;
    }
    if (c->kind == ControlKind::ComboBox)
        comboPick(*w, *c, index, false);
    else
        listSelectAndShow(*w, *c, index, false);
}

int listSelection(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c ? c->selected : -1;
}

int listTopLine(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c ? c->top : 0;
}
