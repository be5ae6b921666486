// Modal dialogs made from templates, their controls, and message boxes.
//
// A dialog resource (type "DIALOG") is text; sizes and places are dialog units:
//   dialog 186 87 "Puzzle"
//   font 8 "MS Sans Serif"
//   button 1 7 65 69 14 default "Go To Puzzle"
//   button 2023 110 65 69 14 "Show Next Clue"
//   listbox 2024 7 8 172 56 notify border vscroll
//   combobox 1000 147 202 122 82 noscroll
//   edit 1008 7 7 172 14 border autoscroll
//   static -1 9 204 134 8 "Enter new player name or change players:"
// A control line is: kind id x y width height [flags] ["text"]. Flags: default, notify,
// border, vscroll, autoscroll, noscroll, disabled, tabstop (list boxes; the others always are).
// A line has at most one quoted text, which ends at the first quote not written \" (\n, \t
// and \\ are the other escapes); a line that starts with # is a comment.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/window.h"

// Each kind has its row in platform/controls/control_kinds.cpp; Dialog is the dialog itself.
enum class ControlKind { Dialog, Button, Static, ListBox, ComboBox, Edit };

enum ControlStyle : int {
    STYLE_DEFAULT = 1, // the default push button
    STYLE_NOTIFY = 2,  // a list box tells its dialog of clicks
    STYLE_BORDER = 4,
    STYLE_VSCROLL = 8,
    STYLE_AUTOSCROLL = 16, // an edit field scrolls sideways as the text grows
    STYLE_DISABLED = 32,
    STYLE_NOSCROLL = 64, // a combo box's edit field stops at its width
    STYLE_TABSTOP = 128, // a list box takes the focus by Tab
};

// The code of a control's Command message to its dialog.
enum Notification : int {
    NOTIFY_CLICKED = 0,           // a button was pressed
    NOTIFY_SELECTION_CHANGED = 1, // a list box line or a combo box entry was picked
    NOTIFY_EDIT_CHANGED = 5,      // the text of a combo box's edit field changed
    NOTIFY_CHARACTER_REFUSED = 6, // a character the text cannot hold (past Latin-1) was typed
};

// Dialog commands of the keyboard and the close box.
constexpr int COMMAND_OK = 1;
constexpr int COMMAND_CANCEL = 2;

struct ControlTemplate {
    int id = 0;
    ControlKind kind = ControlKind::Static;
    int style = 0;
    int x = 0, y = 0, width = 0, height = 0; // dialog units
    std::string text;
};

struct DialogTemplate {
    std::string name;
    int width = 0, height = 0; // dialog units
    std::string caption;
    std::string fontName = "MS Sans Serif";
    int fontSize = 8;
    std::vector<ControlTemplate> controls;
};

// Dialog units of the 8-point dialog font: 4 across make 6 pixels, 8 down make 13.
constexpr int dialogUnitsX(int units) {
    return units * 6 / 4;
}
constexpr int dialogUnitsY(int units) {
    return units * 13 / 8;
}

bool parseDialogTemplate(std::string_view text, DialogTemplate& out);
// Templates registered here come before the "DIALOG" resources of the same name.
void registerDialogTemplate(const DialogTemplate& dialog);
bool findDialogTemplate(std::string_view name, DialogTemplate& out);

// Runs the dialog modally in a loop of its own: the owner (0 for none) is disabled meanwhile,
// the procedure gets InitDialog before the dialog shows, and other windows still get their
// paint and timer messages. Returns what endDialog was given, or -1 without a template.
int runDialog(std::string_view templateName, WindowId owner, WindowProc proc);
int runDialog(const DialogTemplate& dialog, WindowId owner, WindowProc proc);
void endDialog(WindowId dialog, int result);
// The innermost dialog running (a message box included), or 0.
WindowId activeDialog();
bool isDialog(WindowId window);
std::string dialogTemplateName(WindowId dialog);

// --- control kinds ---
// The kind's word in templates and reports: "button", "listbox", "dialog" for the dialog; "?"
// for a value that is no kind.
std::string_view controlKindWord(ControlKind kind);
// The kinds drawn on the dialog's face, in the colours it asks for its own background: the
// dialog itself, its buttons and static texts. Lists and fields keep the window colours.
bool controlOnDialogFace(ControlKind kind);

// One piece of what a control keeps of its own, by name, for a report to show.
struct ControlField {
    std::string name;
    std::variant<bool, int, std::string, std::vector<std::string>> value;
};
// What the control's kind says of its state (a list's lines and selection), in order; empty
// for a kind that keeps nothing to show, or no such control.
std::vector<ControlField> controlFields(WindowId dialog, int id);

// --- controls, by dialog and id ---
bool controlExists(WindowId dialog, int id);
ControlKind controlKind(WindowId dialog, int id);
Rect controlRect(WindowId dialog, int id); // client pixels
void setControlText(WindowId dialog, int id, std::string_view text);
std::string controlText(WindowId dialog, int id);
// Copies at most capacity - 1 characters and a terminating zero; returns the number copied.
int readControlText(WindowId dialog, int id, char* buffer, int capacity);
int controlTextLength(WindowId dialog, int id);
void enableControl(WindowId dialog, int id, bool enabled);
bool controlEnabled(WindowId dialog, int id);
void setControlFocus(WindowId dialog, int id);
int focusedControl(WindowId dialog); // 0 when no control has the focus
// Hands a key to the control as if it had the focus; true when the control took it.
bool controlKey(WindowId dialog, int id, int key, int modifiers);

// List boxes and combo boxes' lists: lines in the order added.
int listAdd(WindowId dialog, int id, std::string_view line); // its position, -1 on failure
void listReset(WindowId dialog, int id);
int listCount(WindowId dialog, int id);
std::vector<std::string> listLines(WindowId dialog, int id);
// Selects a line (-1: none); a combo box also shows it in its edit field. No notification.
void listSelect(WindowId dialog, int id, int index);
int listSelection(WindowId dialog, int id); // -1 when nothing is selected
int listTopLine(WindowId dialog, int id);
bool comboDropped(WindowId dialog, int id);

// --- message boxes ---
enum MessageBoxStyle : int {
    BOX_WARNING = 1, // the exclamation sign beside the text
    BOX_TOPMOST = 2,
};
// A modal box with the text (line breaks as "\n") and an OK button; returns COMMAND_OK.
int messageBox(WindowId owner, std::string_view text, std::string_view caption, int style);
// The template name message boxes run under, and the id of their text.
constexpr std::string_view MESSAGE_BOX_TEMPLATE = "#messagebox";
constexpr int MESSAGE_BOX_TEXT = 0xFFFF;
