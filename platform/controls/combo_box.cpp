// The drop-down combo box: an edit field over a list that drops below it in a pop-up window.
#include "platform/backend.h"
#include <algorithm>

#include "platform/controls/controls.h"
#include "platform/keys.h"

// Runs a combo box as two cooperating parts: a text field painted in the dialog, and a list
// painted in a pop-up window of its own. Both work on the one ComboState, so the keyboard in the
// dialog and the pointer in the pop-up move the same selection, hot line and scroll position.
// openDrop makes the pop-up and ties it to the control by id; renderComboList and comboListMessage
// follow that id back. Whichever way a line is chosen, comboPick copies it into the field and
// notifies the dialog.
ComboState* comboOf(Control& c) {
    return std::get_if<ComboState>(&c.state);
}

const ComboState* comboOf(const Control& c) {
    return std::get_if<ComboState>(&c.state);
}

// Does nothing to a control of another kind, and may be called when the list is already closed.
void closeDrop(Control& c) {
    ComboState* combo = comboOf(c);
    if (!combo) return;
    if (combo->dropWindow) {
        WindowId drop = combo->dropWindow;
        // Cleared before the window goes, so a closeDrop reached during the destruction finds
        // nothing left to destroy.
        combo->dropWindow = 0;
        destroyWindow(drop);
    }
    combo->dropped = false;
    combo->hot = -1;
}

namespace {
// Counts the lines the pop-up shows: what fits inside its two frame pixels, but no more than the
// list has, and at least one even for an empty list. If LINE were 13, a dropHeight of 80 would fit
// 78 / 13 = 6 lines, and a list of three would show 3.
int dropLines(const ComboState& combo) {
    int fit = std::max(1, (combo.dropHeight - 2) / LINE);
    return std::max(1, std::min(fit, static_cast<int>(combo.list.lines.size())));
}

void openDrop(Window& w, Control& c) {
    closeDrop(c);
    ComboState& combo = *comboOf(c);
    ListState& list = combo.list;
    combo.dropped = true;
    combo.hot = list.selected;
    list.top = std::clamp(list.selected - dropLines(combo) + 1, 0,
                          std::max(0, static_cast<int>(list.lines.size()) - dropLines(combo)));
    Point at = clientToScreen(w.id, {c.rect.left, c.rect.top + COMBO_FIELD_HEIGHT});
    int height = dropLines(combo) * LINE + 2;
    combo.dropWindow = createPopupWindow(
        PopupKind::ComboList, w.id, {at.x, at.y, at.x + c.rect.right - c.rect.left, at.y + height});
    // The pop-up is created knowing only its owner window; painting and messages need this id to
    // find the combo box.
    if (Window* p = findWindowRecord(combo.dropWindow)) p->popupControl = c.id;
    changed(w);
}

bool comboKey(Window& w, Control& c, int key, int mods) {
    ComboState& combo = *comboOf(c);
    ListState& list = combo.list;
    if (key == KEY_F4 || ((mods & MOD_ALT) && (key == KEY_DOWN || key == KEY_UP))) {
        if (combo.dropped)
            closeDrop(c);
        else
            openDrop(w, c);
        changed(w);
        return true;
    }
    if (key == KEY_UP || key == KEY_DOWN) {
        int count = static_cast<int>(list.lines.size());
        if (count == 0) return true;
        // Without a selection, either arrow starts at the first line; at the ends the selection
        // stays where it is rather than wrapping.
        int next = list.selected < 0
                       ? 0
                       : std::clamp(list.selected + (key == KEY_DOWN ? 1 : -1), 0, count - 1);
        comboPick(w, c, next, true);
        if (Window* drop = findWindowRecord(combo.dropWindow)) {
            combo.hot = next;
            if (next < list.top) list.top = next;
            if (next >= list.top + dropLines(combo)) list.top = next - dropLines(combo) + 1;
            backendWindowChanged(drop->id);
        }
        return true;
    }
    return editKey(w, c, key, mods);
}

void drawCombo(Window& w, Surface& s, const Control& c, int dy) {
    bool dropped = comboOf(c)->dropped;
    Rect r = offset({c.rect.left, c.rect.top, c.rect.right, c.rect.top + COMBO_FIELD_HEIGHT}, dy);
    drawSunkenEdge(s, r);
    fillRect(s, {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2},
             c.enabled ? COLOUR_WINDOW : COLOUR_FACE);
    Rect button{r.right - 2 - SCROLL_WIDTH, r.top + 2, r.right - 2, r.bottom - 2};
    fillRect(s, button, COLOUR_FACE);
    if (dropped)
        drawFrame(s, button, COLOUR_SHADOW);
    else
        drawRaisedEdge(s, button);
    int shift = dropped ? 1 : 0;
    drawArrow(
        s, {button.left + shift, button.top + shift, button.right + shift, button.bottom + shift},
        1, c.enabled ? COLOUR_DARK : COLOUR_SHADOW);
    bool focused = w.focus >= 0 && &w.controls[w.focus] == &c;
    drawField(w, s, c, offset(textArea(c), dy), focused);
}

// The drop list seen as a list box of its own: lines inside a one-pixel frame, and a scroll
// bar when the names do not all fit.
Control dropView(const Window& p, const Control& c) {
    // The copy keeps the combo's state, so the list box helpers can measure it. Its list is a copy
    // too: scrolling has to change the control's own list, not the view's.
    Control view = c;
    view.rect = {1, 1, p.pixels.width - 1, p.pixels.height - 1};
    view.style = STYLE_VSCROLL;
    return view;
}
} // namespace

void comboPick(Window& w, Control& c, int index, bool tell) {
    ListState& list = comboOf(c)->list;
    if (index < 0 || index >= static_cast<int>(list.lines.size())) return;
    // Text typed over the selected line counts as a difference, so picking that same line again
    // still notifies.
    bool differs = index != list.selected || c.text != list.lines[index];
    list.selected = index;
    c.text = list.lines[index];
    // Has to follow the new text, because it sets the caret to the text's length.
    selectAll(c);
    changed(w);
    if (tell && differs) notify(w, c, NOTIFY_SELECTION_CHANGED);
}

void renderComboList(Window& p) {
    Surface& s = p.pixels;
    fillRect(s, {0, 0, s.width, s.height}, COLOUR_WINDOW);
    drawFrame(s, {0, 0, s.width, s.height}, COLOUR_DARK);
    Window* owner = dialogOf(p.popupOwner);
    Control* c = owner ? findControl(*owner, p.popupControl) : nullptr;
    if (!c || !comboOf(*c)) return;
    Control view = dropView(p, *c);
    Rect lines = view.rect;
    if (hasScrollBar(view)) {
        // Lines end where the scroll bar begins, so long names do not run under it.
        lines.right = scrollParts(view).bar.left;
        drawScrollBar(s, view, 0);
    }
    const ComboState& combo = *comboOf(*c);
    drawListLines(s, *c, lines, combo.list.top, combo.hot, false, false);
}

bool comboListMessage(Window& p, const Message& m) {
    Window* owner = dialogOf(p.popupOwner);
    Control* c = owner ? findControl(*owner, p.popupControl) : nullptr;
    if (!c || !comboOf(*c)) return true;
    ComboState& combo = *comboOf(*c);
    ListState& list = combo.list;
    Control view = dropView(p, *c);
    auto scroll = [&](int top) {
        // Clamped here, so callers can pass a top beyond either end.
        list.top = std::clamp(top, 0, maxTop(view));
        backendWindowChanged(p.id);
    };
    // Everything over the scroll bar is handled in this branch, so a release there never picks a
    // line. A press on the thumb itself leaves the list where it is.
    if (hasScrollBar(view) && m.point.x >= scrollParts(view).bar.left) {
        if (m.kind == MessageKind::MouseDown && m.code == 1) {
            ScrollParts parts = scrollParts(view);
            int page = visibleLines(view);
            if (inside(parts.up, m.point))
                scroll(list.top - 1);
            else if (inside(parts.down, m.point))
                scroll(list.top + 1);
            else if (m.point.y < parts.thumb.top)
                scroll(list.top - page);
            else if (m.point.y >= parts.thumb.bottom)
                scroll(list.top + page);
        } else if (m.kind == MessageKind::Wheel) {
            scroll(list.top - 3 * m.wheel);
        }
        return true;
    }
    int line = list.top + (m.point.y - 1) / LINE;
    // The test on y is needed because division rounds toward zero: y = 0, on the frame, would
    // otherwise count as the top line.
    bool onLine = m.point.y >= 1 && line >= 0 && line < static_cast<int>(list.lines.size());
    if (m.kind == MessageKind::MouseMove || m.kind == MessageKind::MouseDown) {
        if (onLine && line != combo.hot) {
            combo.hot = line;
            backendWindowChanged(p.id);
        }
    } else if (m.kind == MessageKind::Wheel) {
        scroll(list.top - 3 * m.wheel);
    } else if (m.kind == MessageKind::MouseUp && m.code == 1 && onLine) {
        // The list is closed before the pick, so the dialog already finds it closed when the
        // notification arrives.
        closeDrop(*c);
        comboPick(*owner, *c, line, true);
    }
    return true;
}

bool comboDropped(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    const ComboState* combo = c ? comboOf(*c) : nullptr;
    return combo && combo->dropped;
}

namespace {
// The arrow drops the list; the field takes the caret as an edit field does.
void comboMouseDown(Window& w, Control& c, Point p) {
    // The same left edge as the arrow button that drawCombo paints.
    if (p.x >= c.rect.right - 2 - SCROLL_WIDTH) {
        openDrop(w, c);
        c.tracking = false;
    } else {
        FieldState& field = comboOf(c)->field;
        field.caret = field.anchor = indexAt(c, p.x);
    }
    changed(w);
}

// The template's height is the field and the list dropped below it; closed, it is the field.
void createCombo(Control& c) {
    ComboState combo;
    // Taken before the rectangle is cut down: a template height of 100 leaves 79 for the list and
    // 21 for the field.
    combo.dropHeight = c.rect.bottom - c.rect.top - COMBO_FIELD_HEIGHT;
    c.rect.bottom = c.rect.top + COMBO_FIELD_HEIGHT;
    c.state = combo;
}
} // namespace

const ControlClass COMBO_BOX_CLASS{drawCombo,     comboKey, comboMouseDown,
                                   textMouseMove, nullptr,  tabStopWhenEnabled,
                                   true,          true,     createCombo};
