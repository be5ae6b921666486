// The single-line edit field, and the text field a combo box shares with it: caret, selection,
// sideways scrolling, the clipboard.
#include "platform/backend.h"
#include <algorithm>

#include "platform/controls/controls.h"
#include "platform/keys.h"

// Edits one line of text for both the edit field and the combo box, with fieldOf finding the right
// FieldState for either. The selection is the stretch between anchor and caret, in whichever order
// they stand, and is empty when they are equal. Keys and paste change the text through
// replaceSelection, which also brings the caret back into view; editChanged then repaints and
// notifies the dialog. Pointer positions become text positions through indexAt, the counterpart of
// caretX. Both ends of the selection must stay within the text, so code that replaces the text
// directly has to reset them, as comboPick does with selectAll.
FieldState* fieldOf(Control& c) {
    if (ComboState* combo = comboOf(c)) return &combo->field;
    return std::get_if<FieldState>(&c.state);
}

const FieldState* fieldOf(const Control& c) {
    if (const ComboState* combo = comboOf(c)) return &combo->field;
    return std::get_if<FieldState>(&c.state);
}

// The part of the control where text shows, without any paint offset. For a combo box it stops one
// pixel short of the arrow button: edges 10 and 110 give a text area from 13 to 91.
Rect textArea(const Control& c) {
    Rect r = c.rect;
    if (c.kind == ControlKind::ComboBox) {
        r.bottom = r.top + COMBO_FIELD_HEIGHT;
        return {r.left + 3, r.top + 2, r.right - 2 - SCROLL_WIDTH - 1, r.bottom - 2};
    }
    int inset = (c.style & STYLE_BORDER) ? 2 : 0;
    return {r.left + inset + 1, r.top + inset, r.right - inset - 1, r.bottom - inset};
}

// Measured from the start of the text, so callers still have to take off the scroll.
int caretX(const Control& c, int index) {
    return textWidth(std::string_view(c.text).substr(0, static_cast<std::size_t>(index)));
}

// A caret that has left the area is brought back a third of the width inside it, so the next few
// characters do not each cause a scroll.
void keepCaretVisible(Control& c) {
    FieldState& field = *fieldOf(c);
    int width = textArea(c).right - textArea(c).left;
    int x = caretX(c, field.caret);
    if (x - field.scroll > width - 1) field.scroll = x - width + 1 + width / 3;
    if (x - field.scroll < 0) field.scroll = std::max(0, x - width / 3);
    int total = textWidth(c.text);
    // Takes back scroll that would leave blank space after the text. In an area 90 wide with the
    // caret at the end of a 100 pixel text, the first rule gives scroll 41, and this one brings it
    // to 11.
    if (total - field.scroll < width - 1) field.scroll = std::max(0, total - width + 1);
}

// Finds the gap between characters nearest to x, each character being split at its middle. With
// characters 6 wide, 8 pixels into the text gives index 1 and 10 gives index 2. Left of the text
// gives 0, and right of it the text's length.
int indexAt(const Control& c, int x) {
    int local = x - textArea(c).left + fieldOf(c)->scroll;
    int best = 0;
    for (int i = 0; i <= static_cast<int>(c.text.size()); ++i) {
        int cx = caretX(c, i);
        if (cx <= local + 1) best = i;
        int next = i < static_cast<int>(c.text.size()) ? caretX(c, i + 1) : cx;
        if (local < (cx + next) / 2) return i;
    }
    return best;
}

namespace {
// The two kinds have opposite defaults: a combo box scrolls unless its style forbids it, an edit
// field only if its style asks for it.
bool scrollsSideways(const Control& c) {
    if (c.kind == ControlKind::ComboBox) return !(c.style & STYLE_NOSCROLL);
    return (c.style & STYLE_AUTOSCROLL) != 0;
}

// Latin-1 from the clipboard's UTF-8; the first line only, as a one-line field takes.
std::string clipboardLine() {
    std::string utf8 = backendClipboardText(), out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b == '\r' || b == '\n') break;
        if (b < 0x80) {
            // Control characters, tabs among them, are dropped.
            if (b >= 32) out += static_cast<char>(b);
        } else if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // Joins a two-byte sequence: C3 A9 becomes 0xE9. Longer sequences match neither
            // branch, so their bytes are passed over one by one.
            int code = ((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
            if (code >= 160 && code < 256) out += static_cast<char>(code);
        }
    }
    return out;
}

void drawEdit(Window& w, Surface& s, const Control& c, int dy) {
    Rect r = offset(c.rect, dy);
    if (c.style & STYLE_BORDER) drawSunkenEdge(s, r);
    int inset = (c.style & STYLE_BORDER) ? 2 : 0;
    fillRect(s, {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset},
             c.enabled ? COLOUR_WINDOW : COLOUR_FACE);
    bool focused = w.focus >= 0 && &w.controls[w.focus] == &c;
    drawField(w, s, c, offset(textArea(c), dy), focused);
}

void textMouseDown(Window& w, Control& c, Point p) {
    FieldState& field = *fieldOf(c);
    field.caret = field.anchor = indexAt(c, p.x);
    changed(w);
}
} // namespace

// Puts the given text in place of the selection, or at the caret when nothing is selected, and
// leaves the caret after it. In "abcd" with 1 to 3 selected, "X" gives "aXd" and caret 2. On
// false, text and selection are unchanged. Removing text is never refused, even if what remains is
// still too wide.
bool replaceSelection(Control& c, std::string_view with) {
    FieldState& field = *fieldOf(c);
    int from = std::min(field.caret, field.anchor), to = std::max(field.caret, field.anchor);
    std::string next = c.text.substr(0, from) + std::string(with) + c.text.substr(to);
    // A field that does not scroll takes no more than it can show.
    if (!with.empty() && !scrollsSideways(c) &&
        textWidth(next) > textArea(c).right - textArea(c).left - 1)
        return false;
    c.text = next;
    field.caret = field.anchor = from + static_cast<int>(with.size());
    keepCaretVisible(c);
    return true;
}

void editChanged(Window& w, Control& c) {
    // Typed text no longer stands for a line of the list, so the next arrow key starts from the
    // first line.
    if (c.kind == ControlKind::ComboBox) listOf(c)->selected = -1;
    changed(w);
    notify(w, c, NOTIFY_EDIT_CHANGED);
}

void selectAll(Control& c) {
    FieldState& field = *fieldOf(c);
    field.anchor = 0;
    field.caret = static_cast<int>(c.text.size());
    keepCaretVisible(c);
}

bool editKey(Window& w, Control& c, int key, int mods) {
    FieldState& field = *fieldOf(c);
    bool shift = mods & MOD_SHIFT;
    int size = static_cast<int>(c.text.size());
    auto move = [&](int to) {
        field.caret = std::clamp(to, 0, size);
        // With Shift the anchor stays behind, which extends the selection.
        if (!shift) field.anchor = field.caret;
        keepCaretVisible(c);
        changed(w);
    };
    switch (key) {
    case KEY_LEFT:
        // A plain arrow first collapses a selection to its own side: with 2 to 5 selected, Left
        // goes to 2 and Right to 5.
        if (!shift && field.caret != field.anchor)
            move(std::min(field.caret, field.anchor));
        else
            move(field.caret - 1);
        return true;
    case KEY_RIGHT:
        if (!shift && field.caret != field.anchor)
            move(std::max(field.caret, field.anchor));
        else
            move(field.caret + 1);
        return true;
    case KEY_HOME:
        move(0);
        return true;
    case KEY_END:
        move(size);
        return true;
    case KEY_BACKSPACE:
        // Selects the one character to be removed, so both cases go through replaceSelection. At
        // the start of the text nothing is selected, and the key is taken without a notification.
        if (field.caret == field.anchor && field.caret > 0) field.anchor = field.caret - 1;
        if (field.caret != field.anchor && replaceSelection(c, "")) editChanged(w, c);
        return true;
    case KEY_DELETE:
        if (field.caret == field.anchor && field.caret < size) field.anchor = field.caret + 1;
        if (field.caret != field.anchor && replaceSelection(c, "")) editChanged(w, c);
        return true;
    default:
        break;
    }
    if (((mods & MOD_CONTROL) && key == 'V') || (shift && key == KEY_INSERT)) {
        std::string paste = clipboardLine();
        // Paste what fits of it, a character at a time, as typing would.
        bool any = false;
        // The first character replaces the selection and the rest follow the caret. The dialog is
        // told once, after the last one that fits.
        for (char ch : paste)
            if (replaceSelection(c, std::string_view(&ch, 1)))
                any = true;
            else
                break;
        if (any) editChanged(w, c);
        return true;
    }
    if ((mods & MOD_CONTROL) && key == 'A') {
        selectAll(c);
        changed(w);
        return true;
    }
    return false;
}

void drawField(Window& w, Surface& s, const Control& c, Rect area, bool focused) {
    const FieldState& field = *fieldOf(c);
    int x = area.left - field.scroll;
    int y = (area.top + area.bottom - LINE) / 2;
    drawText(s, area, x, y, c.text, c.enabled ? COLOUR_TEXT : COLOUR_GREY_TEXT);
    if (!focused) return;
    int from = std::min(field.caret, field.anchor), to = std::max(field.caret, field.anchor);
    if (from != to) {
        int x0 = x + caretX(c, from), x1 = x + caretX(c, to);
        // Only the rectangle is cut to the area; the text is drawn again from the unclipped x0, so
        // its letters land exactly on those beneath.
        Rect sel{std::max(x0, area.left), y, std::min(x1, area.right), y + LINE};
        fillRect(s, sel, COLOUR_SELECTION);
        drawText(s, sel, x0, y, c.text.substr(from, to - from), COLOUR_SELECTED_TEXT);
    } else {
        int cx = x + caretX(c, field.caret);
        if (cx >= area.left - 1 && cx <= area.right)
            fillRect(s, {cx, y, cx + 1, y + LINE}, COLOUR_TEXT);
    }
    (void)w;
}

void textMouseMove(Window& w, Control& c, Point p) {
    // Only the caret follows the pointer; the anchor stays where the button went down, so dragging
    // selects.
    fieldOf(c)->caret = indexAt(c, p.x);
    keepCaretVisible(c);
    changed(w);
}

namespace {
void createEdit(Control& c) {
    c.state = FieldState{};
}
} // namespace

const ControlClass EDIT_CLASS{drawEdit,           editKey, textMouseDown, textMouseMove, nullptr,
                              tabStopWhenEnabled, true,    true,          createEdit};
