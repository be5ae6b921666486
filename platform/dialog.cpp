/*
 * Runs modal dialogs built from text templates, and the controls inside them. runDialog turns a
 * template into a window with controls, disables the owner and pumps messages until endDialog
 * marks the window as ended. Input reaches dialogHandleMessage, which passes it to the key,
 * character or mouse handler; these change the control's fields, ask for a repaint through
 * changed, and report through notify or command. renderControls draws from the same fields. The
 * stack of open dialogs, the pressed control and the message box's sign are shared by all dialogs,
 * so nested ones must leave them in order.
 */
#include "platform/dialog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/internal.h"
#include "platform/keys.h"
#include "platform/resources.h"

namespace {
// The height of a closed combo box. The rest of the template's height becomes room for the drop
// list, as runDialog splits it.
constexpr int COMBO_FIELD_HEIGHT = 21;
constexpr int SCROLL_WIDTH = 16;
constexpr int LINE = TEXT_LINE_HEIGHT;

// Searched before the program's resources, so a template registered here takes the place of a
// resource of the same name.
std::vector<DialogTemplate> registered;
// Open dialogs with the innermost last, which is the one activeDialog reports.
std::vector<WindowId> modalStack;

// --- templates ---

bool parseQuoted(std::string_view& rest, std::string& out) {
    std::size_t q = rest.find('"');
    if (q == std::string_view::npos) return false;
    std::size_t end = rest.rfind('"');
    if (end == q) return false;
    out.clear();
    for (std::size_t i = q + 1; i < end; ++i) {
        // A backslash followed by n or t gives a line break or a tab; before another character it
        // gives that character itself, so a quote or a backslash can stand in a label.
        if (rest[i] == '\\' && i + 1 < end) {
            ++i;
            out += rest[i] == 'n' ? '\n' : rest[i] == 't' ? '\t' : rest[i];
        } else {
            out += rest[i];
        }
    }
    // rest is a view and needs storage that outlives this call, hence the static string. The next
    // successful call overwrites it, so the caller must copy the words out before parsing another
    // line.
    static std::string words;
    words = std::string(rest.substr(0, q)) + " " + std::string(rest.substr(end + 1));
    rest = words;
    return true;
}

bool number(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    // The whole word must be a number: an empty word or 12x fails and leaves out unchanged.
    if (end == s.c_str() || *end) return false;
    out = static_cast<int>(v);
    return true;
}

// --- dialog records ---

Window* dialogOf(WindowId id) {
    Window* w = findWindowRecord(id);
    return w && w->dialog ? w : nullptr;
}

// The pointer leads into the window's own controls and must not be kept after the dialog is
// destroyed.
Control* control(WindowId dialog, int id) {
    Window* w = dialogOf(dialog);
    return w ? findControl(*w, id) : nullptr;
}

// Decides where Tab may stop. A list box has to ask for it in its template; buttons, combo boxes
// and edit fields stop it whenever they are enabled.
bool tabStop(const Control& c) {
    if (!c.enabled) return false;
    switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::ComboBox:
    case ControlKind::Edit:
        return true;
    case ControlKind::ListBox:
        return (c.style & STYLE_TABSTOP) != 0;
    default:
        return false;
    }
}

bool takesText(const Control& c) {
    return c.kind == ControlKind::Edit || c.kind == ControlKind::ComboBox;
}

void changed(Window& w) {
    backendWindowChanged(w.id);
}

// Callers store the new state and ask for the repaint before calling this, so that a dialog
// reading the control in its handler finds what the user sees.
void notify(Window& w, const Control& c, int code) {
    Message m;
    m.window = w.id;
    m.kind = MessageKind::Command;
    m.id = c.id;
    m.code = code;
    callProc(w, m);
}

void command(Window& w, int id) {
    Message m;
    m.window = w.id;
    m.kind = MessageKind::Command;
    m.id = id;
    callProc(w, m);
}

// The button that Enter presses: a focused push button, else the template's default button.
Control* defaultButton(Window& w) {
    if (w.focus >= 0 && w.controls[w.focus].kind == ControlKind::Button)
        return &w.controls[w.focus];
    for (Control& c : w.controls)
        if (c.kind == ControlKind::Button && (c.style & STYLE_DEFAULT)) return &c;
    return nullptr;
}

// --- edit fields ---

Rect textArea(const Control& c) {
    Rect r = c.rect;
    if (c.kind == ControlKind::ComboBox) {
        r.bottom = r.top + COMBO_FIELD_HEIGHT;
        return {r.left + 3, r.top + 2, r.right - 2 - SCROLL_WIDTH - 1, r.bottom - 2};
    }
    int inset = (c.style & STYLE_BORDER) ? 2 : 0;
    return {r.left + inset + 1, r.top + inset, r.right - inset - 1, r.bottom - inset};
}

// Measured from the start of the text, before the sideways scroll is taken off.
int caretX(const Control& c, int index) {
    return textWidth(std::string_view(c.text).substr(0, static_cast<std::size_t>(index)));
}

// Adjusts the sideways scroll after the caret or text changes. When the caret leaves the field the
// text jumps by a third of the width beyond what is needed, so that the next few characters do not
// each scroll it.
void keepCaretVisible(Control& c) {
    int width = textArea(c).right - textArea(c).left;
    int x = caretX(c, c.caret);
    // With a width of 90 and the caret at 200 the scroll becomes 141, and the caret shows at 59.
    if (x - c.scroll > width - 1) c.scroll = x - width + 1 + width / 3;
    if (x - c.scroll < 0) c.scroll = std::max(0, x - width / 3);
    int total = textWidth(c.text);
    // Takes back scroll that would leave empty space after the text. If the text ends at 200 in
    // that field of 90, the scroll goes from 141 to 111; text that fits goes back to 0.
    if (total - c.scroll < width - 1) c.scroll = std::max(0, total - width + 1);
}

// Finds the caret place nearest to a pointer position by comparing with the middle of each
// character. With characters 10 wide, 14 pixels into the text gives index 1 and 16 gives index 2.
// A point past the end gives the text's length.
int indexAt(const Control& c, int x) {
    int local = x - textArea(c).left + c.scroll;
    int best = 0;
    for (int i = 0; i <= static_cast<int>(c.text.size()); ++i) {
        int cx = caretX(c, i);
        if (cx <= local + 1) best = i;
        int next = i < static_cast<int>(c.text.size()) ? caretX(c, i + 1) : cx;
        if (local < (cx + next) / 2) return i;
    }
    return best;
}

// The two kinds have opposite defaults: a combo box scrolls unless told not to, an edit field only
// when asked to.
bool scrollsSideways(const Control& c) {
    if (c.kind == ControlKind::ComboBox) return !(c.style & STYLE_NOSCROLL);
    return (c.style & STYLE_AUTOSCROLL) != 0;
}

// Typing, pasting and deleting all go through here. The new text is built aside first, so a
// refusal leaves text and selection as they were. Replacing characters 1 to 4 of hello with X
// gives hXo with the caret at 2. Without a selection the text goes in at the caret, and an empty
// replacement is not refused.
bool replaceSelection(Control& c, std::string_view with) {
    int from = std::min(c.caret, c.anchor), to = std::max(c.caret, c.anchor);
    std::string next = c.text.substr(0, from) + std::string(with) + c.text.substr(to);
    // A field that does not scroll takes no more than it can show.
    if (!with.empty() && !scrollsSideways(c) &&
        textWidth(next) > textArea(c).right - textArea(c).left - 1)
        return false;
    c.text = next;
    c.caret = c.anchor = from + static_cast<int>(with.size());
    keepCaretVisible(c);
    return true;
}

void editChanged(Window& w, Control& c) {
    // Once the user edits the field it no longer stands for a line of the list, so the selection
    // is dropped.
    if (c.kind == ControlKind::ComboBox) c.selected = -1;
    changed(w);
    notify(w, c, NOTIFY_EDIT_CHANGED);
}

// The caret goes to the end, so in a text wider than its field the end is what shows.
void selectAll(Control& c) {
    c.anchor = 0;
    c.caret = static_cast<int>(c.text.size());
    keepCaretVisible(c);
}

// Latin-1 from the clipboard's UTF-8; the first line only, as a one-line field takes.
std::string clipboardLine() {
    std::string utf8 = backendClipboardText(), out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b == '\r' || b == '\n') break;
        if (b < 0x80) {
            // Control characters such as tabs are left out, as the field has no way to show them.
            if (b >= 32) out += static_cast<char>(b);
        } else if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            // A two-byte character is put together from 5 and 6 bits: C3 A9 gives 3 * 64 + 41 =
            // 233. Codes from 128 to 159 are dropped, and longer sequences fall through both
            // branches byte by byte, so they leave nothing behind.
            int code = ((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
            if (code >= 160 && code < 256) out += static_cast<char>(code);
        }
    }
    return out;
}

// Handles the keys of a one-line field, for edit fields and for the field of a combo box. It
// returns false for a key it does not use.
bool editKey(Window& w, Control& c, int key, int mods) {
    bool shift = mods & MOD_SHIFT;
    int size = static_cast<int>(c.text.size());
    // Caret moves share this. With Shift the anchor stays where it was, which grows or shrinks the
    // selection; without it the anchor follows and the selection is gone. The clamp lets the arrow
    // keys ask for a place beyond either end.
    auto move = [&](int to) {
        c.caret = std::clamp(to, 0, size);
        if (!shift) c.anchor = c.caret;
        keepCaretVisible(c);
        changed(w);
    };
    switch (key) {
    case KEY_LEFT:
        // Without Shift, an arrow on a selection goes to the selection's edge on that side instead
        // of moving by one character.
        if (!shift && c.caret != c.anchor)
            move(std::min(c.caret, c.anchor));
        else
            move(c.caret - 1);
        return true;
    case KEY_RIGHT:
        if (!shift && c.caret != c.anchor)
            move(std::max(c.caret, c.anchor));
        else
            move(c.caret + 1);
        return true;
    case KEY_HOME:
        move(0);
        return true;
    case KEY_END:
        move(size);
        return true;
    case KEY_BACKSPACE:
        // With nothing selected, the character before the caret is selected first, so a single
        // deletion takes the same path as deleting a selection. At the start of the text nothing
        // is selected and the dialog hears nothing.
        if (c.caret == c.anchor && c.caret > 0) c.anchor = c.caret - 1;
        if (c.caret != c.anchor && replaceSelection(c, "")) editChanged(w, c);
        return true;
    case KEY_DELETE:
        if (c.caret == c.anchor && c.caret < size) c.anchor = c.caret + 1;
        if (c.caret != c.anchor && replaceSelection(c, "")) editChanged(w, c);
        return true;
    default:
        break;
    }
    if (((mods & MOD_CONTROL) && key == 'V') || (shift && key == KEY_INSERT)) {
        std::string paste = clipboardLine();
        // Paste what fits of it, a character at a time, as typing would.
        bool any = false;
        // The first character replaces the selection and the others follow the caret. Pasting ends
        // at the first one refused, so a narrower character further on cannot slip in out of
        // place.
        for (char ch : paste)
            if (replaceSelection(c, std::string_view(&ch, 1)))
                any = true;
            else
                break;
        // One notice for the whole paste, not one for each character.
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

// --- list boxes ---

Rect listInner(const Control& c) {
    // The border is two pixels wide on each side. Line counts, hit tests and drawing start from
    // what is left.
    Rect r = c.rect;
    if (c.style & STYLE_BORDER) r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    return r;
}

// Counts whole lines, and at least one even in a box that is too low for it, since paging
// subtracts one from this number.
int visibleLines(const Control& c) {
    return std::max(1, (listInner(c).bottom - listInner(c).top) / LINE);
}

bool hasScrollBar(const Control& c) {
    return (c.style & STYLE_VSCROLL) && static_cast<int>(c.lines.size()) > visibleLines(c);
}

// The last top that leaves no empty rows: 12 lines with 5 visible give 7. It is 0 when everything
// fits.
int maxTop(const Control& c) {
    return std::max(0, static_cast<int>(c.lines.size()) - visibleLines(c));
}

// Every scroll of a list box ends here, and out-of-range tops are welcome: a top of -1 becomes 0.
// Nothing is repainted when the clamped top equals the present one.
void scrollTo(Window& w, Control& c, int top) {
    int t = std::clamp(top, 0, maxTop(c));
    if (t != c.top) {
        c.top = t;
        changed(w);
    }
}

// The bar cut into its parts, in the control's coordinates. track is the length between the arrows
// and thumbSize the length of the thumb within it.
struct ScrollParts {
    Rect bar, up, down, thumb;
    int track = 0, thumbSize = 0;
};

// Works out the bar afresh from the control each time, so there is no stored geometry to keep in
// step with the lines or the top. The drop list of a combo box uses it too, through the control
// made by dropView.
ScrollParts scrollParts(const Control& c) {
    Rect in = listInner(c);
    ScrollParts p;
    p.bar = {in.right - SCROLL_WIDTH, in.top, in.right, in.bottom};
    // Two arrows share the height when it is less than both need, which keeps the track from
    // becoming negative.
    int arrow = std::min(SCROLL_WIDTH, (in.bottom - in.top) / 2);
    p.up = {p.bar.left, p.bar.top, p.bar.right, p.bar.top + arrow};
    p.down = {p.bar.left, p.bar.bottom - arrow, p.bar.right, p.bar.bottom};
    p.track = p.down.top - p.up.bottom;
    int count = static_cast<int>(c.lines.size());
    // The thumb shows which share of the lines is visible: 6 of 24 lines on a track of 120 give 30
    // pixels. It is kept at 8 or more for the pointer, then cut to the track if that is smaller
    // still.
    p.thumbSize = count ? std::max(8, p.track * visibleLines(c) / count) : p.track;
    p.thumbSize = std::min(p.thumbSize, p.track);
    int range = maxTop(c);
    // Spreads the tops over the free part of the track: with 90 pixels free, a range of 18 and top
    // 6 the thumb starts 30 pixels below the up arrow. Without a range it stays at the start and
    // nothing is divided by zero.
    int y = p.up.bottom + (range ? (p.track - p.thumbSize) * c.top / range : 0);
    p.thumb = {p.bar.left, y, p.bar.right, y + p.thumbSize};
    return p;
}

// The right and bottom edges lie outside, so two rectangles that touch do not both claim the same
// pixel.
bool inside(Rect r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Selects a line and scrolls it into view, for keys, clicks and listSelect. The index is clamped,
// so stepping past either end stays on the last line there. tell is false when the program itself
// makes the choice, so that a dialog is not notified of its own doing.
void listSelectAndShow(Window& w, Control& c, int index, bool tell) {
    int count = static_cast<int>(c.lines.size());
    if (count == 0) return;
    index = std::clamp(index, 0, count - 1);
    if (index < c.top) scrollTo(w, c, index);
    if (index >= c.top + visibleLines(c)) scrollTo(w, c, index - visibleLines(c) + 1);
    // Tested after the scrolling, so that choosing the same line again still shows it, but without
    // a second notice.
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
        // Pages overlap by one line: with 5 visible lines, Page Up goes from 10 to 6.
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
    // A press on the bar must not go on to the line lookup, which does not look at the point's
    // horizontal place.
    if (hasScrollBar(c) && p.x >= scrollParts(c).bar.left) {
        ScrollParts s = scrollParts(c);
        // The arrows come first because the tests for above and below the thumb compare heights
        // alone and would match there too. What remains is the thumb: the grabbed distance from
        // its top is kept, so it does not jump under the pointer.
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
    // The empty space below the last line gives an index beyond the list, and the press then
    // changes nothing.
    int line = c.top + (p.y - listInner(c).top) / LINE;
    if (line >= 0 && line < static_cast<int>(c.lines.size())) listSelectAndShow(w, c, line, true);
}

// Turns the pointer's height back into a top, the reverse of scrollParts. Adding half the room
// rounds to the nearest line: with 90 pixels of room and maxTop 18, y 31 gives 6 and y 33 gives 7.
void listThumbDrag(Window& w, Control& c, Point p) {
    ScrollParts s = scrollParts(c);
    int room = s.track - s.thumbSize;
    // A thumb as long as its track has nowhere to go, and the division below needs a room above
    // zero.
    if (room <= 0) return;
    int y = p.y - c.thumbGrab - s.up.bottom;
    scrollTo(w, c, (y * maxTop(c) + room / 2) / room);
}

// --- combo boxes ---

void closeDrop(Control& c) {
    if (c.dropWindow) {
        WindowId drop = c.dropWindow;
        // Cleared before the window is destroyed, so the control does not name a window that is
        // going away.
        c.dropWindow = 0;
        destroyWindow(drop);
    }
    c.dropped = false;
    c.hot = -1;
}

// The rows the drop list shows: as many as the template's height allows after the two frame lines,
// but no more than there are lines. Room for 8 and a list of 3 gives 3, and an empty list still
// gets one row.
int dropLines(const Control& c) {
    int fit = std::max(1, (c.dropHeight - 2) / LINE);
    return std::max(1, std::min(fit, static_cast<int>(c.lines.size())));
}

void openDrop(Window& w, Control& c) {
    closeDrop(c);
    c.dropped = true;
    c.hot = c.selected;
    c.top = std::clamp(c.selected - dropLines(c) + 1, 0,
                       std::max(0, static_cast<int>(c.lines.size()) - dropLines(c)));
    // The popup is a window of its own, so its place is given on the screen, directly below the
    // field.
    Point at = clientToScreen(w.id, {c.rect.left, c.rect.top + COMBO_FIELD_HEIGHT});
    int height = dropLines(c) * LINE + 2;
    c.dropWindow = createPopupWindow(
        PopupKind::ComboList, w.id, {at.x, at.y, at.x + c.rect.right - c.rect.left, at.y + height});
    // The popup finds its combo box again through its owner and this id; renderComboList and
    // comboListMessage depend on both.
    if (Window* p = findWindowRecord(c.dropWindow)) p->popupControl = c.id;
    changed(w);
}

// Puts a line into the field and selects its text, so that typing replaces it. An index outside
// the list is ignored.
void comboPick(Window& w, Control& c, int index, bool tell) {
    if (index < 0 || index >= static_cast<int>(c.lines.size())) return;
    // The text is compared as well as the index, because it can be changed while the selection
    // stays, as setControlText does. Picking the same line then still counts as a change.
    bool differs = index != c.selected || c.text != c.lines[index];
    c.selected = index;
    c.text = c.lines[index];
    selectAll(c);
    changed(w);
    if (tell && differs) notify(w, c, NOTIFY_SELECTION_CHANGED);
}

bool comboKey(Window& w, Control& c, int key, int mods) {
    // Has to come before the plain arrows, which would otherwise change the selection when Alt is
    // held. Alt with F4 does not arrive here, as dialogKey takes it first.
    if (key == KEY_F4 || ((mods & MOD_ALT) && (key == KEY_DOWN || key == KEY_UP))) {
        if (c.dropped)
            closeDrop(c);
        else
            openDrop(w, c);
        changed(w);
        return true;
    }
    if (key == KEY_UP || key == KEY_DOWN) {
        int count = static_cast<int>(c.lines.size());
        if (count == 0) return true;
        // With nothing selected either arrow picks the first line. At the ends the index stays
        // put, and comboPick then sends no notice unless the text differed.
        int next =
            c.selected < 0 ? 0 : std::clamp(c.selected + (key == KEY_DOWN ? 1 : -1), 0, count - 1);
        comboPick(w, c, next, true);
        // While the list is open its highlight follows the choice and it scrolls by as much as
        // needed. The popup is asked to repaint by itself, since changed covers only the dialog.
        if (Window* drop = findWindowRecord(c.dropWindow)) {
            c.hot = next;
            if (next < c.top) c.top = next;
            if (next >= c.top + dropLines(c)) c.top = next - dropLines(c) + 1;
            backendWindowChanged(drop->id);
        }
        return true;
    }
    return editKey(w, c, key, mods);
}

// --- focus ---

void giveFocus(Window& w, int index, bool byKeyboard) {
    if (w.focus == index) return;
    if (w.focus >= 0) closeDrop(w.controls[w.focus]);
    w.focus = index;
    if (index >= 0) {
        Control& c = w.controls[index];
        if (byKeyboard && takesText(c)) selectAll(c);
    }
    changed(w);
}

void cycleFocus(Window& w, int direction) {
    int n = static_cast<int>(w.controls.size());
    if (n == 0) return;
    int i = w.focus;
    for (int step = 0; step < n; ++step) {
        // Without a focus, forward starts at the first control and backward at the last. Adding n
        // keeps the remainder from going negative: in 5 controls, going back from 0 gives 4. After
        // n steps the search is back where it began, and if nothing can take the focus it stays as
        // it was.
        i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
        if (tabStop(w.controls[i])) {
            giveFocus(w, i, true);
            return;
        }
    }
}

void focusFirst(Window& w) {
    for (int i = 0; i < static_cast<int>(w.controls.size()); ++i)
        if (tabStop(w.controls[i])) {
            giveFocus(w, i, true);
            return;
        }
}

// Gives an index into the controls, or -1. Disabled controls and static text are found as well, so
// callers have to check what they got.
int controlAt(Window& w, Point p) {
    // A later control lies above an earlier one, as it would on screen.
    for (int i = static_cast<int>(w.controls.size()) - 1; i >= 0; --i) {
        Control& c = w.controls[i];
        Rect r = c.rect;
        if (c.kind == ControlKind::ComboBox) r.bottom = r.top + COMBO_FIELD_HEIGHT;
        if (inside(r, p)) return i;
    }
    return -1;
}

void pressButton(Window& w, Control& c) {
    if (!c.enabled) return;
    notify(w, c, NOTIFY_CLICKED);
}

// Offers a key to the open drop list first, then to the dialog's own keys, and last to the focused
// control. The order matters: Tab, Enter, Escape and Alt with a letter or digit do not reach a
// control below.
bool dialogKey(Window& w, const Message& m) {
    int key = m.code, mods = m.modifiers;
    Control* focused = w.focus >= 0 ? &w.controls[w.focus] : nullptr;
    // With the list open, Enter and Escape close just the list; without this they would answer the
    // whole dialog.
    if (focused && focused->kind == ControlKind::ComboBox && focused->dropped) {
        if (key == KEY_ENTER || key == KEY_ESCAPE) {
            closeDrop(*focused);
            changed(w);
            return true;
        }
    }
    if (key == KEY_F4 && (mods & MOD_ALT)) {
        command(w, COMMAND_CANCEL);
        return true;
    }
    if (key == KEY_TAB) {
        cycleFocus(w, (mods & MOD_SHIFT) ? -1 : 1);
        return true;
    }
    if (key == KEY_ESCAPE) {
        command(w, COMMAND_CANCEL);
        return true;
    }
    if (key == KEY_ENTER) {
        Control* button = defaultButton(w);
        // With no button to press Enter means OK. A disabled default button swallows the key
        // instead, so Enter cannot go round it.
        if (!button)
            command(w, COMMAND_OK);
        else if (button->enabled)
            command(w, button->id);
        return true;
    }
    // Looks for an enabled button with this mnemonic. Without a match the key is swallowed all the
    // same, so it does not act in the focused field.
    if ((mods & MOD_ALT) && key >= '0' && key <= 'Z') {
        for (Control& c : w.controls)
            if (c.kind == ControlKind::Button && c.enabled && mnemonicOf(c.text) == key) {
                pressButton(w, c);
                return true;
            }
        return true;
    }
    if (!focused) return false;
    switch (focused->kind) {
    case ControlKind::Button:
        // A focused button accepts every key that gets this far but acts on Space alone.
        if (key == KEY_SPACE) pressButton(w, *focused);
        return true;
    case ControlKind::ListBox:
        return listKey(w, *focused, key);
    case ControlKind::ComboBox:
        return comboKey(w, *focused, key, mods);
    case ControlKind::Edit:
        return editKey(w, *focused, key, mods);
    default:
        return false;
    }
}

void dialogChar(Window& w, char32_t ch) {
    if (w.focus < 0) return;
    Control& c = w.controls[w.focus];
    // Codes below 32 are left out here because keys such as Backspace, Tab and Enter act through
    // dialogKey.
    if (!takesText(c) || ch < 32) return;
    // The game's text is Latin-1: a character beyond it is refused, and the dialog told.
    if (ch > 255) {
        notify(w, c, NOTIFY_CHARACTER_REFUSED);
        return;
    }
    // The check above leaves codes up to 255, which fit one byte. A character that the field has
    // no room for is dropped without a notice.
    char byte = static_cast<char>(ch);
    if (replaceSelection(c, std::string_view(&byte, 1))) editChanged(w, c);
}

int trackedControl = -1; // the control the pointer went down on, in the dialog under it

// The wheel is handled first, then presses, then moves and releases. Those last two go to the
// control that took the press, wherever the pointer is by then.
bool dialogMouse(Window& w, const Message& m) {
    Point p = m.point;
    if (m.kind == MessageKind::Wheel) {
        int i = controlAt(w, p);
        // The control under the pointer gets the wheel, and the focused one when there is none. A
        // step is three lines, with positive values going up: top 10 and wheel 1 give 7.
        Control* c = i >= 0 ? &w.controls[i] : (w.focus >= 0 ? &w.controls[w.focus] : nullptr);
        if (c && c->kind == ControlKind::ListBox) scrollTo(w, *c, c->top - 3 * m.wheel);
        return true;
    }
    if (m.kind == MessageKind::MouseDown) {
        // A click anywhere closes an open drop list first.
        for (Control& c : w.controls)
            if (c.dropped) {
                // A press on the combo box whose list is open only closes it; if it went on, a
                // press on the arrow would open the list again at once. A press elsewhere closes
                // the list and then acts on its target.
                bool onSelf = controlAt(w, p) >= 0 && &w.controls[controlAt(w, p)] == &c;
                closeDrop(c);
                changed(w);
                if (onSelf) return true;
            }
        if (m.code != 1) return false;
        int i = controlAt(w, p);
        if (i < 0 || !w.controls[i].enabled) return false;
        Control& c = w.controls[i];
        // Static text leaves the focus where it is.
        if (c.kind != ControlKind::Static) giveFocus(w, i, false);
        trackedControl = i;
        c.tracking = true;
        switch (c.kind) {
        case ControlKind::Button:
            c.pressed = true;
            changed(w);
            break;
        case ControlKind::ListBox:
            listMouseDown(w, c, p);
            break;
        case ControlKind::ComboBox:
            // The same edge at which drawCombo starts the arrow button. Tracking is switched off
            // after opening, so pointer moves do not go on to select text in the field.
            if (p.x >= c.rect.right - 2 - SCROLL_WIDTH) {
                openDrop(w, c);
                c.tracking = false;
            } else {
                // Caret and anchor meet at the pressed place; later moves shift the caret alone,
                // and that makes the selection.
                c.caret = c.anchor = indexAt(c, p.x);
            }
            changed(w);
            break;
        case ControlKind::Edit:
            c.caret = c.anchor = indexAt(c, p.x);
            changed(w);
            break;
        default:
            break;
        }
        return true;
    }
    // The index is shared by all dialogs and may come from another one with more controls, so it
    // is checked against this window. The control's own tracking flag then tells whether the press
    // was made here.
    if (trackedControl < 0 || trackedControl >= static_cast<int>(w.controls.size())) return false;
    Control& c = w.controls[trackedControl];
    if (!c.tracking) return false;
    Rect r = c.rect;
    if (m.kind == MessageKind::MouseMove) {
        // The button comes up when the pointer leaves it and goes down again when it returns, so
        // letting go outside cancels the press.
        if (c.kind == ControlKind::Button) {
            bool in = inside(r, p);
            if (in != c.pressed) {
                c.pressed = in;
                changed(w);
            }
        } else if (c.kind == ControlKind::ListBox && c.thumbGrab >= 0) {
            listThumbDrag(w, c, p);
        } else if (takesText(c)) {
            // The pointer may be beyond the field's edge; keepCaretVisible then scrolls the text
            // along with the selection.
            c.caret = indexAt(c, p.x);
            keepCaretVisible(c);
            changed(w);
        }
        return true;
    }
    if (m.kind == MessageKind::MouseUp && m.code == 1) {
        // The press is ended completely before the button acts, because its handler may open
        // another dialog, which uses the same trackedControl for its own presses.
        c.tracking = false;
        c.thumbGrab = -1;
        int index = trackedControl;
        trackedControl = -1;
        if (c.kind == ControlKind::Button) {
            bool click = c.pressed && inside(r, p);
            c.pressed = false;
            changed(w);
            if (click) pressButton(w, w.controls[index]);
        }
        return true;
    }
    return false;
}

// --- drawing ---

ControlColours askColours(Window& w, int id, ControlKind kind) {
    ControlColours colours;
    Message m;
    m.window = w.id;
    m.kind = MessageKind::ControlColour;
    m.id = id;
    m.code = static_cast<int>(kind);
    m.colours = &colours;
    if (w.proc) w.proc(w.id, m);
    return colours;
}

// Draws into the rectangle only: text longer than a field is cut at its edge.
void drawClipped(Surface& s, Rect clip, int x, int y, std::string_view text, Colour colour,
                 bool mnemonics = false) {
    int width = clip.right - clip.left, height = clip.bottom - clip.top;
    if (width <= 0 || height <= 0) return;
    // The area is copied out, drawn on and copied back. The bounds of the small surface do the
    // cutting, and copying first keeps the background behind the letters.
    Surface part = makeSurface(width, height);
    blit(part, 0, 0, width, height, s, clip.left, clip.top, RasterOp::Copy);
    drawText(part, x - clip.left, y - clip.top, text, colour, mnemonics);
    blit(s, clip.left, clip.top, width, height, part, 0, 0, RasterOp::Copy);
}

// Moves a rectangle from the control's coordinates down to its place on the surface being drawn.
// Mouse handling works without this shift.
Rect offset(Rect r, int dy) {
    return {r.left, r.top + dy, r.right, r.bottom + dy};
}

// Breaks text at line breaks, then fills each line with words while they fit. The lines are
// copies, so they do not depend on the text passed in.
std::vector<std::string> wrapLines(std::string_view text, int width) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Runs once more when start equals the size: empty text gives one empty line, and a text
    // ending in a line break gets an empty last line.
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
            // A word that is too wide by itself still gets its own line, since an empty line
            // accepts whatever comes.
            if (!line.empty() && textWidth(tryLine) > width) {
                out.push_back(line);
                line = word;
            } else {
                line = tryLine;
            }
            // Skips the one blank after the word. With two blanks in a row the next word is empty,
            // and joining it keeps the extra blank.
            i = end + 1;
        }
        out.push_back(line);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

void drawButton(Window& w, Surface& s, const Control& c, int dy) {
    Rect r = offset(c.rect, dy);
    const Control* def = defaultButton(w);
    // defaultButton prefers the focused button, so the dark frame moves with the focus and marks
    // what Enter would press.
    bool isDefault = def == &c && w.popup == PopupKind::None;
    bool focused = w.focus >= 0 && &w.controls[w.focus] == &c;
    fillRect(s, r, COLOUR_FACE);
    if (isDefault) {
        drawFrame(s, r, COLOUR_DARK);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    int shift = 0;
    // A pressed button loses its raised edge and its text moves one pixel right and down.
    if (c.pressed) {
        drawFrame(s, r, COLOUR_SHADOW);
        shift = 1;
    } else {
        drawRaisedEdge(s, r);
    }
    Rect inner{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    // Measured with mnemonics on, as the text is drawn, so that the caption is centred by what
    // really shows.
    int tw = textWidth(c.text, true);
    int x = (r.left + r.right - tw) / 2 + shift;
    int y = (r.top + r.bottom - LINE) / 2 + shift;
    if (c.enabled)
        drawClipped(s, inner, x, y, c.text, COLOUR_TEXT, true);
    else {
        // The light copy goes first, one pixel right and down, and the grey text over it, which
        // makes a disabled caption look engraved.
        drawClipped(s, inner, x + 1, y + 1, c.text, COLOUR_LIGHT, true);
        drawClipped(s, inner, x, y, c.text, COLOUR_GREY_TEXT, true);
    }
    if (focused && c.enabled) drawFocusFrame(s, {r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
}

void drawStatic(Window& w, Surface& s, const Control& c, int dy) {
    Rect r = offset(c.rect, dy);
    ControlColours colours = askColours(w, c.id, ControlKind::Static);
    fillRect(s, r, colours.brush);
    int y = r.top;
    for (const std::string& line : wrapLines(c.text, r.right - r.left)) {
        // The text background reaches as far as the line itself, and no further than the control;
        // the rest keeps the brush.
        int width = std::min(textWidth(line), r.right - r.left);
        fillRect(s, {r.left, y, r.left + width, std::min(y + LINE, r.bottom)},
                 colours.textBackground);
        if (c.enabled)
            drawClipped(s, r, r.left, y, line, colours.text);
        else
            drawClipped(s, r, r.left, y, line, COLOUR_GREY_TEXT);
        y += LINE;
    }
}

void drawScrollArrowBox(Surface& s, Rect r, int direction, bool enabled) {
    fillRect(s, r, COLOUR_FACE);
    drawRaisedEdge(s, r);
    drawArrow(s, r, direction, enabled ? COLOUR_DARK : COLOUR_SHADOW);
}

// The top and the highlighted line are passed in because the two users differ: a list box
// highlights its selection, a drop list the line in c.hot.
void drawListLines(Surface& s, const Control& c, Rect area, int top, int hot, bool focused,
                   bool frameHot) {
    int y = area.top;
    // Whole lines only, as a list box of whole-line height shows them.
    for (int i = top; i < static_cast<int>(c.lines.size()) && y + LINE <= area.bottom;
         ++i, y += LINE) {
        Rect row{area.left, y, area.right, std::min(y + LINE, area.bottom)};
        bool selected = i == hot;
        if (selected) fillRect(s, row, COLOUR_SELECTION);
        drawClipped(s, row, row.left + 2, y, c.lines[i],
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
    // An arrow turns dim when there is nothing more to scroll to on its side.
    drawScrollArrowBox(s, offset(p.up, dy), -1, c.top > 0);
    drawScrollArrowBox(s, offset(p.down, dy), 1, c.top < maxTop(c));
    Rect thumb = offset(p.thumb, dy);
    fillRect(s, thumb, COLOUR_FACE);
    drawRaisedEdge(s, thumb);
}

void drawListBox(Window& w, Surface& s, const Control& c, int dy) {
    Rect r = offset(c.rect, dy);
    if (c.style & STYLE_BORDER) drawSunkenEdge(s, r);
    Rect in = offset(listInner(c), dy);
    fillRect(s, in, c.enabled ? COLOUR_WINDOW : COLOUR_FACE);
    bool focused = w.focus >= 0 && &w.controls[w.focus] == &c;
    Rect lines = in;
    if (hasScrollBar(c)) {
        // The lines give up the bar's width, or the selection stripe would be painted across it.
        lines.right = scrollParts(c).bar.left;
        drawScrollBar(s, c, dy);
    }
    drawListLines(s, c, lines, c.top, c.selected, focused, true);
    // Shows where the focus is when there is no selected line to frame.
    if (focused && c.selected < 0)
        drawFocusFrame(s, {lines.left, lines.top, lines.right, lines.top + LINE});
}

// Draws the text of an edit field or combo box, moved left by its scroll, and for a focused field
// the selection or the caret as well.
void drawField(Window& w, Surface& s, const Control& c, Rect area, bool focused) {
    int x = area.left - c.scroll;
    int y = (area.top + area.bottom - LINE) / 2;
    drawClipped(s, area, x, y, c.text, c.enabled ? COLOUR_TEXT : COLOUR_GREY_TEXT);
    if (!focused) return;
    int from = std::min(c.caret, c.anchor), to = std::max(c.caret, c.anchor);
    if (from != to) {
        int x0 = x + caretX(c, from), x1 = x + caretX(c, to);
        // The selection may begin or end in scrolled-off text, so the stripe is cut to the field.
        // Its text is drawn a second time over the first in the selected colour, starting at the
        // uncut x0 so that the letters fall in the same place.
        Rect sel{std::max(x0, area.left), y, std::min(x1, area.right), y + LINE};
        fillRect(s, sel, COLOUR_SELECTION);
        drawClipped(s, sel, x0, y, c.text.substr(from, to - from), COLOUR_SELECTED_TEXT);
    } else {
        int cx = x + caretX(c, c.caret);
        // One pixel beyond either edge is allowed, so the caret still shows when it stands right
        // at the border of the text.
        if (cx >= area.left - 1 && cx <= area.right)
            fillRect(s, {cx, y, cx + 1, y + LINE}, COLOUR_TEXT);
    }
    (void)w;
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

void drawCombo(Window& w, Surface& s, const Control& c, int dy) {
    Rect r = offset({c.rect.left, c.rect.top, c.rect.right, c.rect.top + COMBO_FIELD_HEIGHT}, dy);
    drawSunkenEdge(s, r);
    fillRect(s, {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2},
             c.enabled ? COLOUR_WINDOW : COLOUR_FACE);
    // dialogMouse uses the same left edge to tell a press on the arrow from one in the text, so
    // the two have to change together.
    Rect button{r.right - 2 - SCROLL_WIDTH, r.top + 2, r.right - 2, r.bottom - 2};
    fillRect(s, button, COLOUR_FACE);
    if (c.dropped)
        drawFrame(s, button, COLOUR_SHADOW);
    else
        drawRaisedEdge(s, button);
    int shift = c.dropped ? 1 : 0;
    drawArrow(
        s, {button.left + shift, button.top + shift, button.right + shift, button.bottom + shift},
        1, c.enabled ? COLOUR_DARK : COLOUR_SHADOW);
    bool focused = w.focus >= 0 && &w.controls[w.focus] == &c;
    drawField(w, s, c, offset(textArea(c), dy), focused);
}

// --- message boxes ---

struct BoxInfo {
    bool warning = false;
};
// boxProc receives just a window and a message, so the wish for a warning sign reaches it through
// this variable. messageBox saves and restores it around each box.
BoxInfo boxInfo;

void drawWarningSign(Surface& s, int x0, int y0) {
    // A yellow triangle, black edged, with a black exclamation mark: 32 by 32.
    for (int y = 0; y < 29; ++y) {
        // The triangle widens by two pixels on every second row: 2 pixels at the top and 30 in row
        // 28, which is drawn dark as the base.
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
    // The box has a single answer, so closing it or pressing Escape gives the same result as OK.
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

// Four units are six pixels across, rounded up so that the box does not come out too small: 75
// pixels give 50 units and 76 give 51.
int pixelsToUnitsX(int px) {
    return (px * 4 + 5) / 6;
}
// Eight units are 13 pixels down, again rounded up: 26 pixels give 16 units and 27 give 17.
int pixelsToUnitsY(int px) {
    return (px * 8 + 12) / 13;
}
} // namespace

// Forgets open dialogs and a press in progress. Registered templates stay.
void resetDialogs() {
    modalStack.clear();
    trackedControl = -1;
    boxInfo = BoxInfo{};
}

Control* findControl(Window& w, int id) {
    for (Control& c : w.controls)
        if (c.id == id) return &c;
    return nullptr;
}

// Reads one record from each line: the dialog's size, the font, or a control given as kind, id, x,
// y, width, height and flags, with its label in quotes. Blank lines and lines starting with # are
// skipped. It fails at the first bad line, when out may be partly filled, and also when no dialog
// line gave a size.
bool parseDialogTemplate(std::string_view text, DialogTemplate& out) {
    out = DialogTemplate{};
    bool sized = false;
    while (!text.empty()) {
        std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        std::string label;
        std::string_view head = line;
        // The label is taken out before the line is split, so that blanks inside it do not make
        // extra words. templateWords then copies the rest, which lives in a buffer that the next
        // line reuses.
        bool quoted = parseQuoted(head, label);
        std::vector<std::string> w = templateWords(head);
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "dialog") {
            if (w.size() < 3 || !number(w[1], out.width) || !number(w[2], out.height)) return false;
            out.caption = label;
            sized = true;
            continue;
        }
        if (w[0] == "font") {
            if (w.size() < 2 || !number(w[1], out.fontSize)) return false;
            if (quoted) out.fontName = label;
            continue;
        }
        ControlTemplate c;
        if (w[0] == "button")
            c.kind = ControlKind::Button;
        else if (w[0] == "static")
            c.kind = ControlKind::Static;
        else if (w[0] == "listbox")
            c.kind = ControlKind::ListBox;
        else if (w[0] == "combobox")
            c.kind = ControlKind::ComboBox;
        else if (w[0] == "edit")
            c.kind = ControlKind::Edit;
        else
            return false;
        if (w.size() < 6 || !number(w[1], c.id) || !number(w[2], c.x) || !number(w[3], c.y) ||
            !number(w[4], c.width) || !number(w[5], c.height))
            return false;
        // An unknown flag fails the whole template, so a misspelt one does not pass unnoticed.
        for (std::size_t i = 6; i < w.size(); ++i) {
            const std::string& f = w[i];
            if (f == "default")
                c.style |= STYLE_DEFAULT;
            else if (f == "notify")
                c.style |= STYLE_NOTIFY;
            else if (f == "border")
                c.style |= STYLE_BORDER;
            else if (f == "vscroll")
                c.style |= STYLE_VSCROLL;
            else if (f == "autoscroll")
                c.style |= STYLE_AUTOSCROLL;
            else if (f == "noscroll")
                c.style |= STYLE_NOSCROLL;
            else if (f == "disabled")
                c.style |= STYLE_DISABLED;
            else if (f == "tabstop")
                c.style |= STYLE_TABSTOP;
            else
                return false;
        }
        c.text = label;
        out.controls.push_back(c);
    }
    return sized;
}

void registerDialogTemplate(const DialogTemplate& dialog) {
    for (DialogTemplate& t : registered)
        if (t.name == dialog.name) {
            t = dialog;
            return;
        }
    registered.push_back(dialog);
}

bool findDialogTemplate(std::string_view name, DialogTemplate& out) {
    for (const DialogTemplate& t : registered)
        if (t.name == name) {
            out = t;
            return true;
        }
    ResourceData res = findResource("DIALOG", name);
    if (!res.data) return false;
    if (!parseDialogTemplate({reinterpret_cast<const char*>(res.data), res.size}, out))
        return false;
    // Set after parsing, because the parser starts by clearing out.
    out.name = name;
    return true;
}

int runDialog(std::string_view templateName, WindowId owner, WindowProc proc) {
    DialogTemplate t;
    // -1 tells that there was no usable template, and no window was made.
    if (!findDialogTemplate(templateName, t)) return -1;
    return runDialog(t, owner, proc);
}

// Builds the dialog, runs it to its end and returns the result given to endDialog. It does not
// return before the dialog is over; a handler called from its loop may run a further dialog in the
// same way.
int runDialog(const DialogTemplate& t, WindowId owner, WindowProc proc) {
    WindowId id =
        createDialogWindow(t.name, t.caption, dialogUnitsX(t.width), dialogUnitsY(t.height), owner);
    Window* w = findWindowRecord(id);
    w->templateName = t.name;
    w->proc = proc;
    w->background = COLOUR_FACE;
    for (const ControlTemplate& ct : t.controls) {
        Control c;
        c.id = ct.id;
        c.kind = ct.kind;
        c.style = ct.style;
        c.text = ct.text;
        c.enabled = !(ct.style & STYLE_DISABLED);
        int x = dialogUnitsX(ct.x), y = dialogUnitsY(ct.y);
        c.rect = {x, y, x + dialogUnitsX(ct.width), y + dialogUnitsY(ct.height)};
        if (c.kind == ControlKind::ComboBox) {
            // The template gives the height with the list open. Of 100 pixels, 21 stay as the
            // field and 79 are kept for the list.
            c.dropHeight = c.rect.bottom - c.rect.top - COMBO_FIELD_HEIGHT;
            c.rect.bottom = c.rect.top + COMBO_FIELD_HEIGHT;
        }
        w->controls.push_back(c);
    }
    // Centred on the work area until the dialog places itself.
    Rect area = workArea();
    Rect outer = windowRect(id);
    // A dialog larger than the work area starts at its top left corner rather than outside it.
    int left = area.left + std::max(0, (area.right - area.left - (outer.right - outer.left)) / 2);
    int top = area.top + std::max(0, (area.bottom - area.top - (outer.bottom - outer.top)) / 2);
    placeWindow(id, {left, top, left + outer.right - outer.left, top + outer.bottom - outer.top});
    // The earlier state is remembered, so an owner that was already disabled is not enabled at the
    // end.
    bool ownerWasEnabled = owner && windowEnabled(owner);
    if (owner) enableWindow(owner, false);
    modalStack.push_back(id);

    Message init;
    init.window = id;
    init.kind = MessageKind::InitDialog;
    // The procedure fills the dialog before it is shown. A result other than 0 asks for the focus
    // on the first tab stop, unless the procedure has already set one; without a procedure this is
    // the rule too.
    int focus = proc ? proc(id, init) : 1;
    // Looked up again, since the procedure may have destroyed the window. A dialog ended during
    // its start is not shown at all.
    w = findWindowRecord(id);
    if (w && focus && w->focus < 0) focusFirst(*w);
    if (w && !w->ended) showWindow(id, true);

    bool quit = false;
    int quitCode = 0;
    for (;;) {
        // The record is fetched anew each time round, because the message just handled may have
        // ended or destroyed the dialog.
        w = findWindowRecord(id);
        if (!w || w->ended) break;
        Message m;
        if (!takeMessage(m)) {
            // With no message waiting, pending drawing goes out before the program sleeps.
            backendFlush();
            // Sleep until the next timer is due, but look at the input at least every 50 ms.
            std::uint32_t wait = 50, now = tickCount();
            for (auto& [wid, win] : allWindows())
                for (auto& [tid, timer] : win.timers) {
                    // The time left until the timer is due: an interval of 40 with 30 gone gives
                    // 10. For an overdue timer the inner min makes it 0; a plain subtraction would
                    // wrap round to a huge wait.
                    std::uint32_t due = timer.interval - std::min(timer.interval, now - timer.last);
                    wait = std::min(wait, due);
                }
            backendWaitInput(wait);
            continue;
        }
        // A quit message ends this loop and is posted again at the very end, after the clean-up,
        // so that the next loop outside sees it too.
        if (m.kind == MessageKind::Quit) {
            quit = true;
            quitCode = m.id;
            break;
        }
        dispatchMessage(m);
    }
    w = findWindowRecord(id);
    int result = w ? w->result : 0;
    // Removed by its id, so the stack comes out right even if this dialog is not at its end or has
    // been taken off already.
    modalStack.erase(std::remove(modalStack.begin(), modalStack.end(), id), modalStack.end());
    if (owner && ownerWasEnabled) enableWindow(owner, true);
    if (w) {
        // Drop lists are windows of their own and have to be closed while the controls that name
        // them still exist.
        for (Control& c : w->controls)
            closeDrop(c);
        destroyWindow(id);
    }
    if (owner && windowExists(owner)) backendRaiseWindow(owner);
    if (quit) postQuitMessage(quitCode); // the loop outside ends too
    return result;
}

// Just marks the dialog. runDialog sees the mark after the current message and does the
// destroying, so a handler can go on using the window after this call.
void endDialog(WindowId dialog, int result) {
    if (Window* w = dialogOf(dialog)) {
        w->ended = true;
        w->result = result;
    }
}

WindowId activeDialog() {
    return modalStack.empty() ? 0 : modalStack.back();
}

bool isDialog(WindowId window) {
    return dialogOf(window) != nullptr;
}

std::string dialogTemplateName(WindowId dialog) {
    Window* w = dialogOf(dialog);
    return w ? w->templateName : std::string();
}

// Returns true for input that the dialog has used up. The close button becomes a cancel command,
// which leaves it to the dialog's procedure whether to end.
bool dialogHandleMessage(Window& w, const Message& m) {
    switch (m.kind) {
    case MessageKind::KeyDown:
        return dialogKey(w, m);
    case MessageKind::KeyUp:
        return true;
    case MessageKind::Char:
        dialogChar(w, m.character);
        return true;
    case MessageKind::MouseDown:
    case MessageKind::MouseUp:
    case MessageKind::MouseMove:
    case MessageKind::Wheel:
        return dialogMouse(w, m);
    case MessageKind::Close:
        command(w, COMMAND_CANCEL);
        return true;
    default:
        return false;
    }
}

int dialogDefault(Window& w, const Message& m) {
    switch (m.kind) {
    case MessageKind::Erase: {
        // The background is asked for like a control's colours, with id 0 and the Dialog kind.
        ControlColours colours = askColours(w, 0, ControlKind::Dialog);
        fillRect(w.client, {0, 0, w.client.width, w.client.height}, colours.brush);
        changed(w);
        return 1;
    }
    case MessageKind::Paint:
        beginPaint(w.id);
        endPaint(w.id);
        return 1;
    default:
        return 0;
    }
}

// Draws in template order, so a later control covers an earlier one; controlAt searches backwards
// to match.
void renderControls(Window& w, Surface& s, int dy) {
    for (const Control& c : w.controls) {
        switch (c.kind) {
        case ControlKind::Button:
            drawButton(w, s, c, dy);
            break;
        case ControlKind::Static:
            drawStatic(w, s, c, dy);
            break;
        case ControlKind::ListBox:
            drawListBox(w, s, c, dy);
            break;
        case ControlKind::ComboBox:
            drawCombo(w, s, c, dy);
            break;
        case ControlKind::Edit:
            drawEdit(w, s, c, dy);
            break;
        default:
            break;
        }
    }
}

// The drop list seen as a list box of its own: lines inside a one-pixel frame, and a scroll
// bar when the names do not all fit.
Control dropView(const Window& p, const Control& c) {
    // A copy, with the lines and the top as they are now. Changes have to be made to the real
    // control, as those made to the view are lost.
    Control view = c;
    view.rect = {1, 1, p.pixels.width - 1, p.pixels.height - 1};
    // Replaces the combo box's own style, so listInner takes off no border and the bar appears
    // when the lines need it.
    view.style = STYLE_VSCROLL;
    return view;
}

void renderComboList(Window& p) {
    Surface& s = p.pixels;
    fillRect(s, {0, 0, s.width, s.height}, COLOUR_WINDOW);
    drawFrame(s, {0, 0, s.width, s.height}, COLOUR_DARK);
    Window* owner = dialogOf(p.popupOwner);
    Control* c = owner ? findControl(*owner, p.popupControl) : nullptr;
    // The empty frame is drawn by now, which is what shows if the combo box has gone.
    if (!c) return;
    Control view = dropView(p, *c);
    Rect lines = view.rect;
    if (hasScrollBar(view)) {
        lines.right = scrollParts(view).bar.left;
        drawScrollBar(s, view, 0);
    }
    // The highlight follows the pointer or the arrow keys through hot and has no focus frame.
    drawListLines(s, *c, lines, c->top, c->hot, false, false);
}

// Handles the mouse over an open drop list: the bar scrolls, moving highlights a line, and letting
// go on a line picks it. Whatever happens, the message counts as used.
bool comboListMessage(Window& p, const Message& m) {
    Window* owner = dialogOf(p.popupOwner);
    Control* c = owner ? findControl(*owner, p.popupControl) : nullptr;
    if (!c) return true;
    Control view = dropView(p, *c);
    auto scroll = [&](int top) {
        // The limit comes from the view, whose size is the popup's, while the new top is stored in
        // the combo box itself.
        c->top = std::clamp(top, 0, maxTop(view));
        backendWindowChanged(p.id);
    };
    if (hasScrollBar(view) && m.point.x >= scrollParts(view).bar.left) {
        if (m.kind == MessageKind::MouseDown && m.code == 1) {
            ScrollParts parts = scrollParts(view);
            int page = visibleLines(view);
            if (inside(parts.up, m.point))
                scroll(c->top - 1);
            else if (inside(parts.down, m.point))
                scroll(c->top + 1);
            else if (m.point.y < parts.thumb.top)
                scroll(c->top - page);
            else if (m.point.y >= parts.thumb.bottom)
                scroll(c->top + page);
        } else if (m.kind == MessageKind::Wheel) {
            scroll(c->top - 3 * m.wheel);
        }
        return true;
    }
    // The first pixel row is the frame. It needs the separate test below, because -1 divided by
    // the line height is 0 and would count as the first line.
    int line = c->top + (m.point.y - 1) / LINE;
    bool onLine = m.point.y >= 1 && line >= 0 && line < static_cast<int>(c->lines.size());
    if (m.kind == MessageKind::MouseMove || m.kind == MessageKind::MouseDown) {
        if (onLine && line != c->hot) {
            c->hot = line;
            backendWindowChanged(p.id);
        }
    } else if (m.kind == MessageKind::Wheel) {
        scroll(c->top - 3 * m.wheel);
    } else if (m.kind == MessageKind::MouseUp && m.code == 1 && onLine) {
        // Closing destroys the popup, so p must not be used after this. The list is closed before
        // the pick, and so it is gone when the dialog hears of the new selection.
        closeDrop(*c);
        comboPick(*owner, *c, line, true);
    }
    return true;
}

// --- controls ---

bool controlExists(WindowId dialog, int id) {
    return control(dialog, id) != nullptr;
}

ControlKind controlKind(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    // The Dialog kind stands for a control that was not found.
    return c ? c->kind : ControlKind::Dialog;
}

Rect controlRect(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c ? c->rect : Rect{};
}

// Sets the text without notifying the dialog. The caret returns to the start, since the old places
// may lie beyond the new text. In a combo box the selected line stays as it was.
void setControlText(WindowId dialog, int id, std::string_view text) {
    Control* c = control(dialog, id);
    if (!c) return;
    c->text = text;
    c->caret = c->anchor = 0;
    c->scroll = 0;
    if (Window* w = dialogOf(dialog)) changed(*w);
}

std::string controlText(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c ? c->text : std::string();
}

int readControlText(WindowId dialog, int id, char* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    std::string text = controlText(dialog, id);
    // One place is kept for the closing zero: a capacity of 5 turns Hello into Hell and returns 4.
    int n = std::min(static_cast<int>(text.size()), capacity - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

int controlTextLength(WindowId dialog, int id) {
    return static_cast<int>(controlText(dialog, id).size());
}

void enableControl(WindowId dialog, int id, bool enabled) {
    Window* w = dialogOf(dialog);
    Control* c = control(dialog, id);
    if (!w || !c || c->enabled == enabled) return;
    c->enabled = enabled;
    if (!enabled) {
        // A press under way is given up, so letting go of the mouse no longer clicks the control.
        c->pressed = c->tracking = false;
        closeDrop(*c);
        // The keyboard must not be left on a control that ignores it.
        if (w->focus >= 0 && &w->controls[w->focus] == c) {
            // The control is already disabled here, so the search passes over it. If no other
            // control can take the focus it has not moved, and it is then cleared.
            cycleFocus(*w, 1);
            if (w->focus >= 0 && &w->controls[w->focus] == c) w->focus = -1;
        }
    }
    changed(*w);
}

bool controlEnabled(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c && c->enabled;
}

void setControlFocus(WindowId dialog, int id) {
    Window* w = dialogOf(dialog);
    if (!w) return;
    // Counts as arriving by keyboard, so the text of a field is selected. Whether the control is
    // enabled is not looked at.
    for (int i = 0; i < static_cast<int>(w->controls.size()); ++i)
        if (w->controls[i].id == id) giveFocus(*w, i, true);
}

int focusedControl(WindowId dialog) {
    Window* w = dialogOf(dialog);
    return w && w->focus >= 0 ? w->controls[w->focus].id : 0;
}

// Adds a line at the end and returns its index, or -1 for a control that has no list. Selection
// and scroll position are not touched.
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
    // In a combo box the field goes with the lines, so no text of a removed line stays behind.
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

std::string listLine(WindowId dialog, int id, int index) {
    Control* c = control(dialog, id);
    // A missing control or an index outside the list gives an empty string, the same as an empty
    // line does.
    if (!c || index < 0 || index >= static_cast<int>(c->lines.size())) return {};
    return c->lines[index];
}

std::vector<std::string> listLines(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c ? c->lines : std::vector<std::string>{};
}

void listSelect(WindowId dialog, int id, int index) {
    Window* w = dialogOf(dialog);
    Control* c = control(dialog, id);
    if (!w || !c) return;
    // An index outside the list, such as -1, clears the selection; in a combo box the text of the
    // field stays.
    if (index < 0 || index >= static_cast<int>(c->lines.size())) {
        c->selected = -1;
        changed(*w);
        return;
    }
    // comboPick also puts the line into the field. Both calls pass false, so the dialog is not
    // notified.
    if (c->kind == ControlKind::ComboBox)
        comboPick(*w, *c, index, false);
    else
        listSelectAndShow(*w, *c, index, false);
}

int listSelection(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    // -1 means no selection as well as no such control.
    return c ? c->selected : -1;
}

int listTopLine(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c ? c->top : 0;
}

bool comboDropped(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c && c->dropped;
}

// Measures the text in pixels, lays out the sign, text and button, turns this into a template and
// runs it as an ordinary dialog.
int messageBox(WindowId owner, std::string_view text, std::string_view caption, int style) {
    // A box can be opened while another is still up, so the outer one's setting is put back
    // afterwards.
    BoxInfo saved = boxInfo;
    boxInfo.warning = (style & BOX_WARNING) != 0;
    std::vector<std::string> lines = wrapLines(text, 400);
    int textW = 0;
    for (const std::string& l : lines)
        textW = std::max(textW, textWidth(l));
    int textH = static_cast<int>(lines.size()) * LINE;
    // With a sign the text starts at 57: the margin of 11, the sign's 32 and a gap of 14.
    int left = boxInfo.warning ? 11 + 32 + 14 : 14;
    int contentH = std::max(textH, boxInfo.warning ? 32 : 0);
    int buttonW = 75, buttonH = 23;
    // Wide enough for the text, the button and the caption, whichever needs most: text 100 wide
    // without a sign gives 132, while very short text gives 115 for the button.
    int width = std::max(left + textW + 18, buttonW + 40);
    width = std::max(width, textWidth(caption) + 60);
    // Text lower than the sign is centred beside it: 16 pixels of text next to the sign's 32 start
    // at 19.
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
    // Four pixels are added because drawStatic wraps the text again, to the control's width, and
    // should break it where it was broken here.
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
    // A negative result means that the dialog did not run, and is answered as OK.
    return result < 0 ? COMMAND_OK : result;
}

// Splits at white space. Runs of blanks give no empty words, which lets the template parser look
// at the first character of a word without checking.
std::vector<std::string> templateWords(std::string_view s) {
    std::vector<std::string> out;
    std::string word;
    for (char c : s) {
        // The cast is needed because isspace is undefined for negative values, which Latin-1
        // letters can have as plain char.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}
