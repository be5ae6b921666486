// Top-level windows and the message queue: a class name, a caption, a client surface drawn by
// whoever owns the window, a window procedure, timers and a menu bar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/surface.h"

using WindowId = int; // 0 = no window

// --- messages ---
enum class MessageKind {
    None,
    Destroy, // the window is going away; its surfaces are still there
    Close,   // close box or Alt+F4; the default destroys the window
    Paint,   // the window is invalid: beginPaint, draw, endPaint
    Erase,   // sent by beginPaint while erasing is pending; the default fills the background
    Timer,   // id: the timer
    Command, // id: command or control id; code: notification (0 for menus and buttons)
    KeyDown, // code: KeyCode, modifiers: KeyModifier bits
    KeyUp,
    Char, // character: a Latin-1 code (control keys give 8, 9, 10, 13, 27 and Ctrl+letter 1..26)
    MouseMove, // point: client coordinates
    MouseDown, // code: 1 left, 2 right, 3 middle
    MouseUp,
    Wheel,         // wheel: notches, positive away from the user
    Minimise,      // code: 1 minimised, 0 restored
    Activate,      // another copy of the program asked this window to come forward
    InitDialog,    // before the dialog shows; return nonzero to give the focus to its first control
    ControlColour, // id: control id (0: the dialog itself), code: ControlKind; fill in `colours`
    Quit,          // id: the exit code
};

// What a dialog's procedure may choose for a control's colours.
struct ControlColours {
    Colour brush = rgb(192, 192, 192);          // the control's (or dialog's) background
    Colour textBackground = rgb(192, 192, 192); // behind the letters of static text
    Colour text = rgb(0, 0, 0);
};

struct Message {
    WindowId window = 0;
    MessageKind kind = MessageKind::None;
    int id = 0;
    int code = 0;
    int modifiers = 0;
    Point point;
    int wheel = 0;
    char32_t character = 0;
    ControlColours* colours = nullptr;
};

using WindowProc = int (*)(WindowId window, const Message& message);

// What a window does with a message it leaves alone: Close destroys, Erase fills the background,
// Paint validates, Alt+F4 closes, Alt and F10 open the menu bar.
int defaultWindowProc(WindowId window, const Message& message);

// --- the queue; one per process, on the one thread ---
void postMessage(const Message& message);
void postQuitMessage(int exitCode);
// Takes the next message without waiting: posted and input messages first, then paint for an
// invalid window, then a due timer. False when there is nothing.
bool peekMessage(Message& out);
// An idle loop's wait: returns at once when a message is waiting (queued, a paint, a due timer);
// otherwise sleeps until input may be there, the next timer falls due or maxMs has passed.
void waitForInput(std::uint32_t maxMs);
// An idle loop's pause: shows what was drawn, then sleeps up to ms, but no longer than until
// input arrives. Returns at once when a message is already waiting.
void pauseForInput(std::uint32_t ms);
// Turns a key press into a character message for the keys that stand for one (Backspace, Tab,
// Enter, Esc, Ctrl+letter); typed text arrives as character messages of its own.
void translateMessage(const Message& message);
// Hands the message to its window: menus and dialog keys first, then the window procedure.
int dispatchMessage(const Message& message);
// Calls the window procedure at once.
int sendMessage(const Message& message);

// --- windows ---
// A new window is hidden and needs painting; it has no procedure (the default) and no menu,
// and its frame stands in the work area's top-left corner until it is placed.
WindowId createWindow(std::string_view className, std::string_view caption, int clientWidth,
                      int clientHeight);
void setWindowProc(WindowId window, WindowProc proc);
// The colour the default erase fills the client with (white at first).
void setWindowBackground(WindowId window, Colour colour);
// Sends Destroy to the procedure, destroys the window's dialogs and pop-ups, then the window.
void destroyWindow(WindowId window);
bool windowExists(WindowId window);
void showWindow(WindowId window, bool visible);
bool windowVisible(WindowId window);
bool windowMinimised(WindowId window);
// A disabled window gets no mouse or keyboard input (the owner of a modal dialog).
void enableWindow(WindowId window, bool enabled);
bool windowEnabled(WindowId window);
std::string windowClass(WindowId window);
// The first shown or hidden top-level window of that class, dialogs and pop-ups aside.
WindowId findWindow(std::string_view className);

// The client area. Drawing into it shows at once, as drawing straight onto the screen does.
Surface& windowSurface(WindowId window);

// The window's whole pixel area, as the backend shows it: menu bar and client, or a dialog
// with its controls, or a pop-up. As wide and high as the bounds the backend was given. Null
// for a window that does not exist; valid until the next call into the platform.
const Surface* windowPixels(WindowId window);
// The same picture for a backend that copies it row by row, without a composed copy where none
// is needed: a plain window gives its menu bar (topRows rows of top, none without a menu) and
// its client below them; a dialog or a pop-up gives its whole composed picture as top and no
// client. Valid until the next call into the platform.
struct WindowPicture {
    const Surface* top = nullptr;
    int topRows = 0;
    const Surface* client = nullptr;
    int width = 0;
    int height = 0;
};
WindowPicture windowPicture(WindowId window);
// Row y of a picture, y from 0 to its height.
const Colour* pictureRow(const WindowPicture& picture, int y);
// For the backend's flush: the rectangle of the pixel area drawn into since the last call, in
// the pixel area's coordinates, and starts a new one. Empty when nothing was drawn.
Rect takeWindowDamage(WindowId window);

void setWindowText(WindowId window, std::string_view text);
std::string windowText(WindowId window);

// The frame the desktop draws around a window, as placement counts it.
constexpr int FRAME_BORDER = 3;
constexpr int FRAME_CAPTION = 19;

// The window's outer rectangle (frame included) and its client origin, in screen coordinates.
Rect windowRect(WindowId window);
Point clientOrigin(WindowId window);
// Moves the window's outer top-left corner (its frame's) to the screen point; the size stays.
void moveWindow(WindowId window, int screenX, int screenY);
// Moves and sizes by the outer rectangle, as placement on the desktop counts; the client area
// follows (and is repainted when its size changes). The same size only moves the window.
void placeWindow(WindowId window, Rect outer);
Point clientToScreen(WindowId window, Point client);
Point screenToClient(WindowId window, Point screen);

// Marks the whole client area for repainting, with its background erased or not.
void invalidateWindow(WindowId window, bool erase);
bool paintPending(WindowId window);
bool erasePending(WindowId window);
void validateWindow(WindowId window);
// Validates the window (sending Erase first when erasing is pending) and gives its client.
Surface& beginPaint(WindowId window);
void endPaint(WindowId window);

// Window timers by id: setting an id again replaces its interval and restarts its count. A due
// timer gives one Timer message however late it is; timers die with their window.
void setTimer(WindowId window, int id, std::uint32_t intervalMs);
// How long until the next timer of any window falls due (0 when one is due), at most maxMs.
std::uint32_t msUntilNextTimer(std::uint32_t maxMs);
void killTimer(WindowId window, int id);
bool timerActive(WindowId window, int id);
std::uint32_t timerInterval(WindowId window, int id); // 0 when not set
std::uint32_t timerStart(WindowId window, int id);    // tick count when last (re)started

// Menu items by command id, wherever they stand in the window's menu. An item that is not in
// the menu is remembered by itself, so the states of a window without a menu can still be read.
struct MenuItemState {
    bool exists = false;
    std::string text;
    bool enabled = true;
    bool checked = false;
};
void setMenuItemText(WindowId window, int command, std::string_view text);
void enableMenuItem(WindowId window, int command, bool enabled);
void checkMenuItem(WindowId window, int command, bool checked);
MenuItemState menuItemState(WindowId window, int command);

// For tests and the script runner: every window goes at once, without Destroy messages, and
// the queue, the modal dialogs and the menu start empty.
void resetWindows();

// --- the desktop ---
// False, with the reason in problem, when no window could be shown to the player.
bool displayUsable(std::string& problem);
// Says why the game cannot start: a line on standard error, and for a player who started it
// from the desktop's menu rather than a terminal, a message box or notice too.
void tellStartProblem(std::string_view text);
Rect workArea();
int colourDepth();
// True when another copy of the program owns the class for this folder of files (the working
// folder); that copy comes forward, restored.
bool activateOtherInstance(std::string_view className);
// After activateOtherInstance: empty when it could tell, otherwise what it could not make sure
// of, in words for the player (a copy that holds the folder and does not answer; no private
// place for the lock). The caller shows it.
std::string instanceProblem();
// The session ends now and the system may end the process as soon as it has told us (Windows'
// log-off): the handler keeps what must be kept before it returns. The windows still close one by
// one afterwards if the process lives on. One handler; nullptr for none.
void setSessionEndHandler(void (*handler)());
// False when the page could not be opened (see backendOpenUrl).
bool openUrl(std::string_view address);
// Puts Latin-1 text on the desktop's clipboard; its lines end in "\n".
void setClipboardText(std::string_view latin1);
