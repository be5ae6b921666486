// The dialog manager: runs a modal dialog from its template, with its own message loop, and
// hands keys, the pointer, focus and painting to the controls by their kind's ControlClass.
#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/controls/controls.h"
#include "platform/keys.h"

namespace {
// Runs template-built dialogs modally, each in a nested message loop, and routes their input.
// runDialog turns a template into a window with controls, pushes its id on this stack and pumps
// messages until endDialog has marked the window, the window is gone or a quit message arrives.
// dialogHandleMessage splits input into keys, characters and pointer events, which reach the
// controls through the function pointers of their ControlClass; commands and notifications go back
// to the dialog procedure as Command messages. The focus is an index into the window's control
// vector, -1 for none.
std::vector<WindowId> modalStack;
} // namespace

// Null both for an unknown id and for a window that is not a dialog, so the accessors by dialog id
// treat the two alike.
Window* dialogOf(WindowId id) {
    Window* w = findWindowRecord(id);
    return w && w->dialog ? w : nullptr;
}

Control* control(WindowId dialog, int id) {
    Window* w = dialogOf(dialog);
    return w ? findControl(*w, id) : nullptr;
}

namespace {
bool tabStop(const Control& c) {
    const ControlClass& kind = controlClass(c.kind);
    return kind.tabStop && kind.tabStop(c);
}

bool takesText(const Control& c) {
    return controlClass(c.kind).takesText;
}

// An open drop list of the control losing the focus is closed while w.focus still names it. Focus
// by keyboard selects a field's text, so that typing replaces it; a click passes false and leaves
// the selection to the mouse handler.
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

// Tries each control at most once, wrapping at the ends. The last step comes back to the start, so
// a lone tab stop keeps the focus.
void cycleFocus(Window& w, int direction) {
    int n = static_cast<int>(w.controls.size());
    if (n == 0) return;
    int i = w.focus;
    for (int step = 0; step < n; ++step) {
        // Without a focus the search starts at the near end. Adding n keeps the operand of % from
        // going negative: with 4 controls, stepping back from 0 gives (0 - 1 + 4) % 4 = 3.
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

int controlAt(Window& w, Point p) {
    // A later control lies above an earlier one, as it would on screen.
    for (int i = static_cast<int>(w.controls.size()) - 1; i >= 0; --i) {
        Control& c = w.controls[i];
        Rect r = c.rect;
        // A combo box is hit on its field alone, whatever height its rectangle has, so controls
        // under the rest of it can still be clicked.
        if (c.kind == ControlKind::ComboBox) r.bottom = r.top + COMBO_FIELD_HEIGHT;
        if (inside(r, p)) return i;
    }
    return -1;
}

// The order decides who gets a key: an open drop list, the dialog's commands, Alt mnemonics, the
// dialog procedure, then the focused control. True means the key is used up.
bool dialogKey(Window& w, const Message& m) {
    int key = m.code, mods = m.modifiers;
    Control* focused = w.focus >= 0 ? &w.controls[w.focus] : nullptr;
    // Enter and Escape close an open list without reaching the dialog's OK or Cancel. Other keys
    // go on below; Tab closes the list through giveFocus when the focus moves.
    if (focused && focused->kind == ControlKind::ComboBox && comboOf(*focused)->dropped) {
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
        // A disabled button found here swallows Enter; COMMAND_OK is sent when there is no such
        // button at all.
        Control* button = defaultButton(w);
        if (!button)
            command(w, COMMAND_OK);
        else if (button->enabled)
            command(w, button->id);
        return true;
    }
    // mnemonicOf returns capitals, which the key codes are compared with: Alt+G presses a button
    // labelled "&Go". An Alt key in this range is used up even when nothing matches.
    if ((mods & MOD_ALT) && key >= '0' && key <= 'Z') {
        for (Control& c : w.controls)
            if (controlClass(c.kind).press && c.enabled && mnemonicOf(c.text) == key) {
                pressControl(w, c);
                return true;
            }
        return true;
    }
    // The dialog's own keys (a viewer's scrolling, a copy) come before the focused control's,
    // which would otherwise keep them: a focused button takes every key.
    if (w.proc && w.proc(w.id, m) != 0) return true;
    // The procedure may have moved the focus, so the control looked up at the top is not reused.
    focused = w.focus >= 0 ? &w.controls[w.focus] : nullptr;
    if (!focused) return false;
    const ControlClass& kind = controlClass(focused->kind);
    return kind.key && kind.key(w, *focused, key, mods);
}

void dialogChar(Window& w, char32_t ch) {
    if (w.focus < 0) return;
    Control& c = w.controls[w.focus];
    // Codes below 32 are not text; Enter and Tab, for instance, act through dialogKey.
    if (!takesText(c) || ch < 32) return;
    // The game's text is Latin-1: a character beyond it is refused, and the dialog told.
    if (ch > 255) {
        notify(w, c, NOTIFY_CHARACTER_REFUSED);
        return;
    }
    // Text holds one byte per character, so code 233 is stored as the single byte 0xE9.
    char byte = static_cast<char>(ch);
    if (replaceSelection(c, std::string_view(&byte, 1))) editChanged(w, c);
}

int trackedControl = -1; // the control the pointer went down on, in the dialog under it

// A press records the control in trackedControl and sets its tracking flag; moves and the release
// then go to that control wherever the pointer is. False means that no control used the event.
bool dialogMouse(Window& w, const Message& m) {
    Point p = m.point;
    if (m.kind == MessageKind::Wheel) {
        int i = controlAt(w, p);
        Control* c = i >= 0 ? &w.controls[i] : (w.focus >= 0 ? &w.controls[w.focus] : nullptr);
        if (c && c->kind == ControlKind::ListBox) scrollTo(w, *c, listOf(*c)->top - 3 * m.wheel);
        return true;
    }
    if (m.kind == MessageKind::MouseDown) {
        // A click anywhere closes an open drop list first.
        for (Control& c : w.controls)
            if (const ComboState* combo = comboOf(c); combo && combo->dropped) {
                // A click on the field of the open combo box just closes its list; without this
                // test it would go on to the control's mouseDown as a new press. A click elsewhere
                // goes on and acts on what it hit.
                bool onSelf = controlAt(w, p) >= 0 && &w.controls[controlAt(w, p)] == &c;
                closeDrop(c);
                changed(w);
                if (onSelf) return true;
            }
        if (m.code != 1) return false;
        int i = controlAt(w, p);
        if (i < 0 || !w.controls[i].enabled) return false;
        Control& c = w.controls[i];
        const ControlClass& kind = controlClass(c.kind);
        // The focus moves and tracking is set before mouseDown, so the handler finds the control
        // in its pressed-on state.
        if (kind.takesFocus) giveFocus(w, i, false);
        trackedControl = i;
        c.tracking = true;
        if (kind.mouseDown) kind.mouseDown(w, c, p);
        return true;
    }
    // trackedControl is shared by all dialogs, so it is checked against this dialog's control
    // count, and the control's own flag must confirm that the press is still on.
    if (trackedControl < 0 || trackedControl >= static_cast<int>(w.controls.size())) return false;
    Control& c = w.controls[trackedControl];
    if (!c.tracking) return false;
    const ControlClass& kind = controlClass(c.kind);
    if (m.kind == MessageKind::MouseMove) {
        if (kind.mouseMove) kind.mouseMove(w, c, p);
        return true;
    }
    if (m.kind == MessageKind::MouseUp && m.code == 1) {
        // Tracking ends before mouseUp runs, so whatever the handler sets off, such as a nested
        // dialog, starts with no press pending.
        c.tracking = false;
        int index = trackedControl;
        trackedControl = -1;
        if (kind.mouseUp) kind.mouseUp(w, w.controls[index], p);
        return true;
    }
    return false;
}
} // namespace

void changed(Window& w) {
    backendWindowChanged(w.id);
}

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

// Right and bottom edges lie outside: a rectangle from 10 to 20 holds 10 to 19, so neighbours that
// touch share no pixel.
bool inside(Rect r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The procedure answers by writing through m.colours during the call. Its return value is ignored,
// and fields it leaves alone keep the defaults of ControlColours.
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

Rect offset(Rect r, int dy) {
    return {r.left, r.top + dy, r.right, r.bottom + dy};
}

bool tabStopWhenEnabled(const Control& c) {
    return c.enabled;
}

void resetDialogs() {
    modalStack.clear();
    trackedControl = -1;
    resetMessageBoxes();
}

// The first control with the id wins, so of several static texts with id -1 just the first is
// reachable this way. The pointer goes into the window's vector and holds as long as no control is
// added.
Control* findControl(Window& w, int id) {
    for (Control& c : w.controls)
        if (c.id == id) return &c;
    return nullptr;
}

int runDialog(std::string_view templateName, WindowId owner, WindowProc proc) {
    DialogTemplate t;
    if (!findDialogTemplate(templateName, t)) return -1;
    return runDialog(t, owner, proc);
}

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
        // Place and size are converted separately, each rounded down: "button 1 7 65 69 14" gets x
        // 10, y 105, width 103 and height 22, so its rectangle is 10, 105, 113, 127.
        c.rect = {x, y, x + dialogUnitsX(ct.width), y + dialogUnitsY(ct.height)};
        const ControlClass& kind = controlClass(c.kind);
        // Runs before push_back, so the state that create sets up is copied into the window with
        // the control.
        if (kind.create) kind.create(c);
        w->controls.push_back(c);
    }
    // Centred on the work area until the dialog places itself.
    Rect area = workArea();
    Rect outer = windowRect(id);
    // max keeps the left edge on the work area when the dialog is wider: 640 against 700 gives 0
    // instead of -30.
    int left = area.left + std::max(0, (area.right - area.left - (outer.right - outer.left)) / 2);
    int top = area.top + std::max(0, (area.bottom - area.top - (outer.bottom - outer.top)) / 2);
    placeWindow(id, {left, top, left + outer.right - outer.left, top + outer.bottom - outer.top});
    // Noted before disabling: an owner that was already disabled must still be so afterwards.
    bool ownerWasEnabled = owner && windowEnabled(owner);
    if (owner) enableWindow(owner, false);
    // Pushed before InitDialog, so activeDialog names this dialog while its procedure sets it up,
    // and a dialog run from there stacks above it.
    modalStack.push_back(id);

    Message init;
    init.window = id;
    init.kind = MessageKind::InitDialog;
    // A procedure that returns 0 takes charge of the focus itself. Otherwise the first tab stop
    // gets it, unless the procedure has already placed it.
    int focus = proc ? proc(id, init) : 1;
    // InitDialog may have ended or destroyed the window, so the record is looked up again before
    // it is used or shown.
    w = findWindowRecord(id);
    if (w && focus && w->focus < 0) focusFirst(*w);
    if (w && !w->ended) showWindow(id, true);

    bool quit = false;
    int quitCode = 0;
    for (;;) {
        // Looked up before each message, since the last one may have destroyed the window. An
        // endDialog takes effect here, once the handler that called it has returned.
        w = findWindowRecord(id);
        if (!w || w->ended) break;
        Message m;
        if (!takeMessage(m)) {
            // Sleep until the next timer is due, but look at the input at least every 50 ms.
            waitForInput(50);
            continue;
        }
        if (m.kind == MessageKind::Quit) {
            quit = true;
            quitCode = m.id;
            break;
        }
        dispatchMessage(m);
    }
    w = findWindowRecord(id);
    // A window destroyed without endDialog's path to here leaves no record, and the result is then
    // 0.
    int result = w ? w->result : 0;
    // Removed by value, which also works when resetDialogs has emptied the stack meanwhile.
    modalStack.erase(std::remove(modalStack.begin(), modalStack.end(), id), modalStack.end());
    // Done before the dialog's window is destroyed, so the owner can take input again by the time
    // the dialog is gone.
    if (owner && ownerWasEnabled) enableWindow(owner, true);
    if (w) {
        for (Control& c : w->controls)
            closeDrop(c);
        destroyWindow(id);
    }
    if (owner && windowExists(owner)) backendRaiseWindow(owner);
    if (quit) postQuitMessage(quitCode); // the loop outside ends too
    return result;
}

// Just marks the window; runDialog destroys it later, so a procedure can still read its controls
// after this call. A second call before then replaces the result.
void endDialog(WindowId dialog, int result) {
    if (Window* w = dialogOf(dialog)) {
        w->ended = true;
        w->result = result;
    }
}

WindowId activeDialog() {
    return modalStack.empty() ? 0 : modalStack.back();
}

// Tells the backend whether the innermost dialog has its focus on a control that takes text. The
// last answer is kept in told, so repeated calls pass on changes alone.
void noteTextFocus() {
    static bool told = false;
    Window* w = dialogOf(activeDialog());
    bool now = w && w->focus >= 0 && takesText(w->controls[w->focus]);
    if (now == told) return;
    told = now;
    backendTextFocus(now);
}

bool isDialog(WindowId window) {
    return dialogOf(window) != nullptr;
}

std::string dialogTemplateName(WindowId dialog) {
    Window* w = dialogOf(dialog);
    return w ? w->templateName : std::string();
}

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
    // The close box acts like Escape: the procedure gets COMMAND_CANCEL and has to call endDialog
    // itself if the dialog is to close.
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

// Paints in template order, so later controls cover earlier ones, which matches the backward
// search in controlAt.
void renderControls(Window& w, Surface& s, int dy) {
    for (const Control& c : w.controls) {
        const ControlClass& kind = controlClass(c.kind);
        if (kind.paint) kind.paint(w, s, c, dy);
    }
}

bool controlExists(WindowId dialog, int id) {
    return control(dialog, id) != nullptr;
}

ControlKind controlKind(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    // A missing control answers ControlKind::Dialog; controlExists tells the cases apart.
    return c ? c->kind : ControlKind::Dialog;
}

Rect controlRect(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c ? c->rect : Rect{};
}

void setControlText(WindowId dialog, int id, std::string_view text) {
    Control* c = control(dialog, id);
    if (!c) return;
    c->text = text;
    // What the field kept for the old text goes back to its initial state. No notification is
    // sent, so a procedure may call this while handling an edit without setting off another.
    if (FieldState* field = fieldOf(*c)) *field = FieldState{};
    if (Window* w = dialogOf(dialog)) changed(*w);
}

std::string controlText(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c ? c->text : std::string();
}

// "Puzzle" with capacity 4 gives "Puz" and returns 3. Without a buffer or with capacity below 1
// nothing is written, not even the zero; a missing control gives an empty string.
int readControlText(WindowId dialog, int id, char* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    std::string text = controlText(dialog, id);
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
        // Drops a press in progress: with tracking off, dialogMouse ignores the release that
        // follows.
        if (PressState* press = pressOf(*c)) press->pressed = false;
        c->tracking = false;
        closeDrop(*c);
        // The keyboard must not be left on a control that ignores it.
        if (w->focus >= 0 && &w->controls[w->focus] == c) {
            // enabled is already false here, so kinds whose tab stop depends on it are passed
            // over.
            cycleFocus(*w, 1);
            // No other tab stop took the focus, so the dialog is left without one.
            if (w->focus >= 0 && &w->controls[w->focus] == c) w->focus = -1;
        }
    }
    changed(*w);
}

bool controlEnabled(WindowId dialog, int id) {
    Control* c = control(dialog, id);
    return c && c->enabled;
}

// Counts as focus by keyboard, so a field's text is selected.
void setControlFocus(WindowId dialog, int id) {
    Window* w = dialogOf(dialog);
    if (!w) return;
    for (int i = 0; i < static_cast<int>(w->controls.size()); ++i)
        if (w->controls[i].id == id) giveFocus(*w, i, true);
}

// Goes straight to the kind's key handler, past dialogKey: Tab, Enter and Escape are not turned
// into dialog commands, and the procedure is not asked first.
bool controlKey(WindowId dialog, int id, int key, int modifiers) {
    Window* w = dialogOf(dialog);
    Control* c = w ? findControl(*w, id) : nullptr;
    if (!c || !c->enabled) return false;
    const ControlClass& kind = controlClass(c->kind);
    return kind.key && kind.key(*w, *c, key, modifiers);
}

int focusedControl(WindowId dialog) {
    Window* w = dialogOf(dialog);
    return w && w->focus >= 0 ? w->controls[w->focus].id : 0;
}
