// The list box: lines in the order added, a selection, a vertical scroll bar, the wheel.
#include <algorithm>

#include "platform/controls/controls.h"
#include "platform/keys.h"

// A combo box keeps its lines in a ListState inside its own state, so it is looked for first; then
// comes a plain list box. Other kinds give null. The scrolling and drawing functions below use the
// result without a check, so call them with one of these two kinds.
ListState* listOf(Control& c) {
    if (ComboState* combo = comboOf(c)) return &combo->list;
    return std::get_if<ListState>(&c.state);
}

const ListState* listOf(const Control& c) {
    if (const ComboState* combo = comboOf(c)) return &combo->list;
    return std::get_if<ListState>(&c.state);
}

// The border takes two pixels from each side. Hit tests, line counts and drawing all start from
// this rectangle, so they agree on where the first line lies.
Rect listInner(const Control& c) {
    Rect r = c.rect;
    if (c.style & STYLE_BORDER) r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    return r;
}

// A part line at the bottom does not count: room for three and a half lines gives 3. The lower
// limit of 1 keeps paging and scrolling meaningful in a box shorter than one line.
int visibleLines(const Control& c) {
    return std::max(1, (listInner(c).bottom - listInner(c).top) / LINE);
}

bool hasScrollBar(const Control& c) {
    return (c.style & STYLE_VSCROLL) && static_cast<int>(listOf(c)->lines.size()) > visibleLines(c);
}

int maxTop(const Control& c) {
    return std::max(0, static_cast<int>(listOf(c)->lines.size()) - visibleLines(c));
}

// Callers pass tops such as list.top - 1 without checking them, as the clamp here keeps the result
// within 0 and maxTop. A repaint is asked for only when the top really moves.
void scrollTo(Window& w, Control& c, int top) {
    int t = std::clamp(top, 0, maxTop(c));
    ListState& list = *listOf(c);
    if (t != list.top) {
        list.top = t;
        changed(w);
    }
}

// Mouse handling and drawing both take the bar's geometry from here. The rectangles are in the
// control's own coordinates; drawing adds its dy afterwards.
ScrollParts scrollParts(const Control& c) {
    const ListState& list = *listOf(c);
    Rect in = listInner(c);
    ScrollParts p;
    p.bar = {in.right - SCROLL_WIDTH, in.top, in.right, in.bottom};
    // In a box too short for two full arrows each gets half the height, so they cannot overlap and
    // the track does not become negative.
    int arrow = std::min(SCROLL_WIDTH, (in.bottom - in.top) / 2);
    p.up = {p.bar.left, p.bar.top, p.bar.right, p.bar.top + arrow};
    p.down = {p.bar.left, p.bar.bottom - arrow, p.bar.right, p.bar.bottom};
    p.track = p.down.top - p.up.bottom;
    int count = static_cast<int>(list.lines.size());
    // The thumb's share of the track is the visible share of the lines: a track of 100 with 5 of
    // 20 lines visible gives 25. Eight pixels is the least, unless the track itself is shorter,
    // which the next line sees to.
    p.thumbSize = count ? std::max(8, p.track * visibleLines(c) / count) : p.track;
    p.thumbSize = std::min(p.thumbSize, p.track);
    int range = maxTop(c);
    // Top 0 puts the thumb against the up arrow and maxTop puts it against the down arrow. With 75
    // pixels of free track, a range of 15 and top 3 it lies 15 pixels down. A range of 0 must not
    // reach the division.
    int y = p.up.bottom + (range ? (p.track - p.thumbSize) * list.top / range : 0);
    p.thumb = {p.bar.left, y, p.bar.right, y + p.thumbSize};
    return p;
}

namespace {
// Scrolling comes before the test for an unchanged selection, so choosing the selected line again
// still brings it into view. The notice goes last, when the new selection is already stored.
void listSelectAndShow(Window& w, Control& c, int index, bool tell) {
    ListState& list = *listOf(c);
    int count = static_cast<int>(list.lines.size());
    if (count == 0) return;
    index = std::clamp(index, 0, count - 1);
    if (index < list.top) scrollTo(w, c, index);
    // Scrolls just far enough to make the line the last visible one: index 9 with 4 visible lines
    // gives top 6.
    if (index >= list.top + visibleLines(c)) scrollTo(w, c, index - visibleLines(c) + 1);
    if (index == list.selected) return;
    list.selected = index;
    changed(w);
    if (tell && (c.style & STYLE_NOTIFY)) notify(w, c, NOTIFY_SELECTION_CHANGED);
}

bool listKey(Window& w, Control& c, int key) {
    ListState& list = *listOf(c);
    int page = visibleLines(c);
    // With nothing selected the starting point is one above the first visible line, so Down
    // selects that visible line.
    int at = list.selected < 0 ? list.top - 1 : list.selected;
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
        listSelectAndShow(w, c, static_cast<int>(list.lines.size()) - 1, true);
        return true;
    default:
        return false;
    }
}

void listMouseDown(Window& w, Control& c, Point p) {
    ListState& list = *listOf(c);
    // The bar is tested first because the line lookup below uses only the height of the point and
    // would select a line behind the bar.
    if (hasScrollBar(c) && p.x >= scrollParts(c).bar.left) {
        ScrollParts s = scrollParts(c);
        // The arrows must be tested before the thumb comparisons, since a point on the up arrow is
        // also above the thumb. A press on the thumb stores the distance from its top edge, which
        // starts a drag.
        if (inside(s.up, p))
            scrollTo(w, c, list.top - 1);
        else if (inside(s.down, p))
            scrollTo(w, c, list.top + 1);
        else if (p.y < s.thumb.top)
            scrollTo(w, c, list.top - visibleLines(c));
        else if (p.y >= s.thumb.bottom)
            scrollTo(w, c, list.top + visibleLines(c));
        else
            list.thumbGrab = p.y - s.thumb.top;
        return;
    }
    // A press below the last line gives an index past the end and leaves the selection alone.
    int line = list.top + (p.y - listInner(c).top) / LINE;
    if (line >= 0 && line < static_cast<int>(list.lines.size()))
        listSelectAndShow(w, c, line, true);
}

// The reverse of the thumb placing in scrollParts, rounded to the nearest line. With 80 pixels of
// room and maxTop 16 a line is 5 pixels: y 12 gives 2 and y 13 gives 3. scrollTo clamps a pointer
// beyond the track.
void listThumbDrag(Window& w, Control& c, Point p) {
    ScrollParts s = scrollParts(c);
    int room = s.track - s.thumbSize;
    // A thumb that fills its track cannot move, and room is the divisor below.
    if (room <= 0) return;
    int y = p.y - listOf(c)->thumbGrab - s.up.bottom;
    scrollTo(w, c, (y * maxTop(c) + room / 2) / room);
}

void drawScrollArrowBox(Surface& s, Rect r, int direction, bool enabled) {
    fillRect(s, r, COLOUR_FACE);
    drawRaisedEdge(s, r);
    drawArrow(s, r, direction, enabled ? COLOUR_DARK : COLOUR_SHADOW);
}

void drawListBox(Window& w, Surface& s, const Control& c, int dy) {
    const ListState& list = *listOf(c);
    Rect r = offset(c.rect, dy);
    if (c.style & STYLE_BORDER) drawSunkenEdge(s, r);
    Rect in = offset(listInner(c), dy);
    fillRect(s, in, c.enabled ? COLOUR_WINDOW : COLOUR_FACE);
    bool focused = w.focus >= 0 && &w.controls[w.focus] == &c;
    Rect lines = in;
    if (hasScrollBar(c)) {
        // Narrowed before the lines are drawn, so the selection stripe stops at the bar.
        lines.right = scrollParts(c).bar.left;
        drawScrollBar(s, c, dy);
    }
    drawListLines(s, c, lines, list.top, list.selected, focused, true);
    // With no line selected the first row gets the frame, so that the focus can still be seen.
    if (focused && list.selected < 0)
        drawFocusFrame(s, {lines.left, lines.top, lines.right, lines.top + LINE});
}
} // namespace

void drawListLines(Surface& s, const Control& c, Rect area, int top, int hot, bool focused,
                   bool frameHot) {
    const std::vector<std::string>& lines = listOf(c)->lines;
    int y = area.top;
    // Whole lines only, as a list box of whole-line height shows them.
    for (int i = top; i < static_cast<int>(lines.size()) && y + LINE <= area.bottom;
         ++i, y += LINE) {
        Rect row{area.left, y, area.right, std::min(y + LINE, area.bottom)};
        bool selected = i == hot;
        if (selected) fillRect(s, row, COLOUR_SELECTION);
        drawText(s, row, row.left + 2, y, lines[i], selected ? COLOUR_SELECTED_TEXT : COLOUR_TEXT);
        if (selected && focused && frameHot) drawFocusFrame(s, row);
    }
}

void drawScrollBar(Surface& s, const Control& c, int dy) {
    const ListState& list = *listOf(c);
    ScrollParts p = scrollParts(c);
    // The track is a fine check of white and face grey.
    Rect track = offset({p.bar.left, p.up.bottom, p.bar.right, p.down.top}, dy);
    for (int y = track.top; y < track.bottom; ++y)
        for (int x = track.left; x < track.right; ++x)
            setPixel(s, x, y, ((x + y) & 1) ? COLOUR_LIGHT : COLOUR_FACE);
    // An arrow is drawn dim when the list cannot move further that way.
    drawScrollArrowBox(s, offset(p.up, dy), -1, list.top > 0);
    drawScrollArrowBox(s, offset(p.down, dy), 1, list.top < maxTop(c));
    Rect thumb = offset(p.thumb, dy);
    fillRect(s, thumb, COLOUR_FACE);
    drawRaisedEdge(s, thumb);
}

namespace {
bool listBoxKey(Window& w, Control& c, int key, int /*mods*/) {
    return listKey(w, c, key);
}

// A thumbGrab of 0 or more means the thumb is held, so other presses on the list do not scroll it
// as the pointer moves.
void listBoxMouseMove(Window& w, Control& c, Point p) {
    if (listOf(c)->thumbGrab >= 0) listThumbDrag(w, c, p);
}

void listBoxMouseUp(Window& /*w*/, Control& c, Point /*p*/) {
    listOf(c)->thumbGrab = -1;
}

// listOf finds a list box by this type in the state, so it has to be set before the other
// functions see the control.
void createListBox(Control& c) {
    c.state = ListState{};
}

// A list box is a Tab stop only when its template says so.
bool listBoxTabStop(const Control& c) {
    return c.enabled && (c.style & STYLE_TABSTOP) != 0;
}
} // namespace

const ControlClass LIST_BOX_CLASS{drawListBox,    listBoxKey,     listMouseDown, listBoxMouseMove,
                                  listBoxMouseUp, listBoxTabStop, true,          false,
                                  createListBox};

namespace {
// The list of the dialog's list box or combo box `id`; null for any other control.
ListState* listNamed(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c ? listOf(*c) : nullptr;
}
} // namespace

int listAdd(WindowId dialog, int id, std::string_view line) {
    ListState* list = listNamed(dialog, id);
    if (!list) return -1;
    // Selection and scroll position stay as they were; the new line goes to the end and its index
    // is returned.
    list->lines.emplace_back(line);
    if (Window* w = dialogOf(dialog)) changed(*w);
    return static_cast<int>(list->lines.size()) - 1;
}

void listReset(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    if (!c) return;
    // A fresh state drops the lines, selection, scroll position and thumb grab together.
    if (ListState* list = listOf(*c)) *list = ListState{};
    if (comboOf(*c)) {
        closeDrop(*c);
        c->text.clear();
        *fieldOf(*c) = FieldState{};
    }
    if (Window* w = dialogOf(dialog)) changed(*w);
}

int listCount(WindowId dialog, int id) {
    ListState* list = listNamed(dialog, id);
    return list ? static_cast<int>(list->lines.size()) : 0;
}

std::vector<std::string> listLines(WindowId dialog, int id) {
    ListState* list = listNamed(dialog, id);
    return list ? list->lines : std::vector<std::string>{};
}

void listSelect(WindowId dialog, int id, int index) {
    Window* w = dialogOf(dialog);
    Control* c = control(dialog, id);
    ListState* list = c ? listOf(*c) : nullptr;
    if (!w || !list) return;
    // An index outside the list clears the selection, so -1 serves for that.
    if (index < 0 || index >= static_cast<int>(list->lines.size())) {
        list->selected = -1;
        changed(*w);
        return;
    }
    // A combo box goes through comboPick so that its field shows the chosen line. Neither path
    // tells the dialog.
    if (comboOf(*c))
        comboPick(*w, *c, index, false);
    else
        listSelectAndShow(*w, *c, index, false);
}

int listSelection(WindowId dialog, int id) {
    ListState* list = listNamed(dialog, id);
    return list ? list->selected : -1;
}

int listTopLine(WindowId dialog, int id) {
    ListState* list = listNamed(dialog, id);
    return list ? list->top : 0;
}
