// What the dialog manager and the controls share: each control kind is a ControlClass, a row of
// what it does when painted, keyed, pointed at and focused. Only the platform's dialog code
// includes this.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/draw.h"
#include "platform/internal.h"

constexpr int COMBO_FIELD_HEIGHT = 21;
constexpr int SCROLL_WIDTH = 16;
constexpr int LINE = TEXT_LINE_HEIGHT;

// One kind of control. An empty entry does nothing: a key it does not take goes no further, a
// kind without a tab stop is never reached by Tab.
struct ControlClass {
    void (*paint)(Window& dialog, Surface& pixels, const Control& c, int offsetY);
    // A key for the focused control; true when the control took it.
    bool (*key)(Window& dialog, Control& c, int key, int modifiers);
    void (*mouseDown)(Window& dialog, Control& c, Point p); // left button, on the control
    void (*mouseMove)(Window& dialog, Control& c, Point p); // while the button is held
    void (*mouseUp)(Window& dialog, Control& c, Point p);
    bool (*tabStop)(const Control& c);
    bool takesFocus; // a click gives it the focus
    bool takesText;  // typing goes into it; Tab to it selects all its text
    // Made from its template: the state of its own, and any change to its size.
    void (*create)(Control& c);
    // A pressable kind's press (pressable.cpp): a click released over it, Space, or Alt and its
    // mnemonic. Null for a kind that is not pressed.
    void (*press)(Window& dialog, Control& c) = nullptr;
};
extern const ControlClass BUTTON_CLASS;
extern const ControlClass STATIC_CLASS;
extern const ControlClass LIST_BOX_CLASS;
extern const ControlClass COMBO_BOX_CLASS;
extern const ControlClass EDIT_CLASS;

// control_kinds.cpp: one row per ControlKind, the only list of the kinds. The dialog manager
// takes a kind's class from it, the template parser its word, the face-strip dialogs their
// colours, and quorb-script's dump-dialog its word and state.
struct ControlKindRow {
    ControlKind kind;
    std::string_view word;   // in templates and in reports
    const ControlClass* cls; // null for the dialog itself
    bool onFace;             // see controlOnDialogFace (platform/dialog.h)
    // What the kind keeps of its own, as report fields; null for nothing to show.
    void (*fields)(const Control& c, std::vector<ControlField>& out);
};
// Null for a kind without a row.
const ControlKindRow* controlKindRow(ControlKind kind);
// The control kind a template names by this word; null for any other word, "dialog" included.
const ControlKindRow* controlKindNamed(std::string_view word);
// The kind's class; an empty one (which does nothing) for a kind without a class.
const ControlClass& controlClass(ControlKind kind);

// dialog_manager.cpp
bool tabStopWhenEnabled(const Control& c);
Window* dialogOf(WindowId id);
Control* control(WindowId dialog, int id);
// The dialog's pixels have changed: the backend shows them again.
void changed(Window& w);
// Tells the dialog's procedure of a control's notification, or of a command.
void notify(Window& w, const Control& c, int code);
void command(Window& w, int id);
Control* defaultButton(Window& w);
bool inside(Rect r, Point p);
Rect offset(Rect r, int dy);
ControlColours askColours(Window& w, int id, ControlKind kind);

// Each kind's own state, for the control of that kind; null for a control of another kind.
ButtonState* buttonOf(Control& c);
const ButtonState* buttonOf(const Control& c);
// A list box's list, or the list a combo box drops.
ListState* listOf(Control& c);
const ListState* listOf(const Control& c);
// An edit field's field, or a combo box's.
FieldState* fieldOf(Control& c);
const FieldState* fieldOf(const Control& c);
ComboState* comboOf(Control& c);
const ComboState* comboOf(const Control& c);

// pressable.cpp: the push button's handling of Space and the pointer, for every kind whose class
// has a press and whose state derives from PressState. The pointer going down on the control
// shows it pressed; held, it shows pressed only while over it; released over it, the control is
// pressed; released elsewhere, nothing happens. Space presses it too.
PressState* pressOf(Control& c); // null for a kind that is not pressed
const PressState* pressOf(const Control& c);
// Presses an enabled control of a pressable kind; does nothing for any other.
void pressControl(Window& w, Control& c);
bool pressableKey(Window& w, Control& c, int key, int modifiers);
void pressableMouseDown(Window& w, Control& c, Point p);
void pressableMouseMove(Window& w, Control& c, Point p);
void pressableMouseUp(Window& w, Control& c, Point p);

// static.cpp
// The text broken into lines at its line breaks, and at blanks where a line would be wider.
std::vector<std::string> wrapLines(std::string_view text, int width);

// edit.cpp, for the edit field and the combo box's field
Rect textArea(const Control& c);
int caretX(const Control& c, int index);
void keepCaretVisible(Control& c);
int indexAt(const Control& c, int x);
bool replaceSelection(Control& c, std::string_view with);
void editChanged(Window& w, Control& c);
void selectAll(Control& c);
bool editKey(Window& w, Control& c, int key, int mods);
void drawField(Window& w, Surface& s, const Control& c, Rect area, bool focused);
void textMouseMove(Window& w, Control& c, Point p);

// list_box.cpp, for the list box and the combo box's drop list
struct ScrollParts {
    Rect bar, up, down, thumb;
    int track = 0, thumbSize = 0;
};
Rect listInner(const Control& c);
int visibleLines(const Control& c);
bool hasScrollBar(const Control& c);
int maxTop(const Control& c);
void scrollTo(Window& w, Control& c, int top);
ScrollParts scrollParts(const Control& c);
void drawListLines(Surface& s, const Control& c, Rect area, int top, int hot, bool focused,
                   bool frameHot);
void drawScrollBar(Surface& s, const Control& c, int dy);

// combo_box.cpp
void closeDrop(Control& c);
void comboPick(Window& w, Control& c, int index, bool tell);

// message_box.cpp
void resetMessageBoxes();
