// The shared platform code's own records: windows, dialogs' controls and pop-ups. Only the
// platform's .cpp files include this.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/control_state.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/window.h"

// What every control has; what its kind keeps of its own is in `state`
// (platform/controls/control_state.h).
struct Control {
    int id = 0;
    ControlKind kind = ControlKind::Static;
    int style = 0;
    Rect rect; // client pixels; a combo box's closed height
    std::string text;
    bool enabled = true;
    bool tracking = false; // the pointer went down on this control
    ControlState state;
};

struct Timer {
    std::uint32_t interval = 0;
    std::uint32_t start = 0;
    std::uint32_t last = 0;
};

enum class PopupKind { None, Menu, ComboList };

// A picture shown over the client on the screen only (platform/overlay.h).
struct Overlay {
    Point at; // client point of its top-left corner
    Surface picture;
};

struct Window {
    WindowId id = 0;
    std::string className;
    std::string caption;
    Surface client;
    Surface pixels;  // the composed picture, made when a backend asks for it (windowPixels)
    Surface menuBar; // the menu bar's rows alone, for a backend that copies rows
    Point origin;    // screen position of the pixel area
    bool visible = false;
    bool enabled = true;
    bool minimised = false;
    WindowProc proc = nullptr;
    Colour background = rgb(255, 255, 255);
    bool paintPending = true;
    bool erasePending = true;
    bool validated = false; // beginPaint or validateWindow ran since the last Paint was handed out
    bool created = false;   // the backend knows it
    std::map<int, Timer> timers;
    bool hasMenu = false;
    Menu menu;
    std::map<int, MenuItemState> looseItems;
    // dialogs
    bool dialog = false;
    std::string templateName;
    std::vector<Control> controls;
    int focus = -1; // index into controls
    bool ended = false;
    int result = 0;
    WindowId owner = 0;
    // pop-ups
    PopupKind popup = PopupKind::None;
    WindowId popupOwner = 0;
    int popupControl = 0; // combo list: the control's id
    int popupMenu = -1;   // menu: the bar index
    // overlays: the client as the screen shows it, with them laid on (made only while there
    // are some), what of that copy is behind the client, and what the screen has yet to get
    std::map<int, Overlay> overlays;
    Surface presented;
    Rect presentedStale;
    Rect overlayDamage;
};

// A modal dialog's window, made as a dialog of its owner (0 for none) from the start.
WindowId createDialogWindow(std::string_view className, std::string_view caption, int clientWidth,
                            int clientHeight, WindowId owner);
Window* findWindowRecord(WindowId id);
std::map<WindowId, Window>& allWindows();
// Takes a message without waiting and without the automation hook.
bool takeMessage(Message& out);
WindowId createPopupWindow(PopupKind kind, WindowId owner, Rect screenBounds);
void resizeClient(Window& w, int width, int height);
int callProc(Window& w, const Message& m);

// menu.cpp
int menuHeightOf(const Window& w);
void drawMenuBarInto(Window& w, Surface& pixels);
void renderMenuPopup(Window& popup);
bool menuHandleMessage(Window& w, const Message& m); // true when the menu took it
void menuWindowGone(WindowId id);
void resetMenuTracking();
void menuKeyboardStart(Window& w, char mnemonic);

// dialog_manager.cpp, controls/combo_box.cpp
bool dialogHandleMessage(Window& w, const Message& m); // true when the dialog manager took it
int dialogDefault(Window& w, const Message& m);
void renderControls(Window& w, Surface& pixels, int offsetY);
void renderComboList(Window& popup);
bool comboListMessage(Window& popup, const Message& m);
Control* findControl(Window& w, int id);
void resetDialogs();
// Tells the backend when the focus has gone into or out of a text box (backendTextFocus).
void noteTextFocus();

// overlay.cpp: the client's damage with what the overlays changed on the screen; the overlays
// drawn into a composed picture whose client starts offsetY rows down; the client as the screen
// shows it (the client itself while there is no overlay).
Rect takeOverlayDamage(Window& w, Rect clientDamage);
void drawOverlays(const Window& w, Surface& pixels, int offsetY);
const Surface* presentedClient(Window& w);

// template_line.cpp: a line of a dialog or menu template, as its words and its label.
struct TemplateLine {
    std::vector<std::string> words; // blank-separated, those after the label following those before
    std::string label;              // the quoted text with its escapes read (platform/dialog.h)
    bool labelled = false;          // there was a label, even an empty one
};
// A line whose first character past the blanks is # is a comment and has no words. False, and
// nothing kept, for a label without its closing quote or a quote after the label.
bool splitTemplateLine(std::string_view line, TemplateLine& out);
// The lines with words in them, in order; false at the first line splitTemplateLine refuses.
bool splitTemplateText(std::string_view text, std::vector<TemplateLine>& out);
