// What a backend supplies below the shared platform code. Only platform/ includes this.
//
// A backend window is a rectangle of pixels on the screen that the shared code fills: it draws
// the menu bar, the client area, dialogs and their controls itself, so every backend shows the
// same pixels. The backend adds only what the desktop draws around a window (title bar, border).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/window.h"

// --- time ---
std::uint32_t backendTickCount();
void backendSleep(std::uint32_t ms);
// Sleeps as backendSleep does, but wakes as soon as input arrives. The headless backend lets the
// virtual time pass, as a sleep.
void backendSleepUntilInput(std::uint32_t ms);
SystemTime backendSystemTime();

// --- sound: name is the resource name, for the record; the bytes are the whole WAVE file ---
void backendPlaySound(std::string_view name, const unsigned char* wav, std::size_t size);

// --- pointer, in screen coordinates ---
Point backendCursorPos();
void backendSetCursorPos(Point screen);

// --- windows ---
enum class WindowKind {
    Main,   // a top-level window of fixed size: a task-bar entry, minimise and close, no maximise
    Dialog, // a modal dialog or message box: it stands above its owner and goes with it, has no
            // task-bar entry of its own and no minimise or maximise, and is not resizable
};
// bounds: the window's pixel area (everything the shared code draws) in screen coordinates.
// owner: the window a dialog belongs to (0 for none), made before it and still there.
void backendCreateWindow(WindowId window, WindowKind kind, WindowId owner, std::string_view caption,
                         Rect bounds);
// A pop-up window (an open menu, a combo box's list): no title bar, no border, always above the
// other windows, never takes the keyboard focus. It goes away with backendDestroyWindow.
void backendCreatePopup(WindowId window, Rect bounds);
void backendDestroyWindow(WindowId window);
void backendShowWindow(WindowId window, bool visible);
void backendMoveWindow(WindowId window, Rect bounds);
void backendSetCaption(WindowId window, std::string_view caption);
void backendRaiseWindow(WindowId window);
// The shared code calls this when the whole of a window's pixels may have changed (shown, a menu
// or a control redrawn). What is drawn into a client area it tracks itself: see takeWindowDamage.
void backendWindowChanged(WindowId window);
// Brings every shown window's changed pixels to the screen: the whole of a window marked changed,
// else the rectangle takeWindowDamage gives, and only that. Every backend does it at each flush,
// so every frame of an effect that draws and sleeps reaches the screen.
void backendFlush();
// The pixels come from windowPixels and the drawn rectangle from takeWindowDamage
// (platform/window.h), which the shared code supplies.

// --- input ---
enum class InputKind {
    MouseMove,
    MouseDown,
    MouseUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text,       // a typed character (codepoint in `character`)
    Close,      // the desktop's close box of a window
    Minimise,   // the window was minimised (`button` 1) or restored (`button` 0)
    Activate,   // another copy of the game asked this one to come forward
    EndSession, // the desktop or the system asks the program to end (log out, SIGTERM, SIGHUP)
};
struct InputEvent {
    InputKind kind = InputKind::MouseMove;
    WindowId window = 0;
    Point point;       // window-relative pixel position (mouse events)
    int button = 0;    // 1 left, 2 right, 3 middle
    int key = 0;       // KeyCode
    int modifiers = 0; // KeyModifier bits
    int wheel = 0;     // notches, positive away from the user
    char32_t character = 0;
};
bool backendPollInput(InputEvent& event); // never waits
// Called by a backend from inside the system's notice that the session ends now, before it
// answers it: runs the program's session-end handler.
void sessionEndsNow();
// Waits until input may be there or the time is up; the headless backend returns at once.
void backendWaitInput(std::uint32_t timeoutMs);

// --- desktop ---
// False, with the reason in problem, when no window can be shown to the player (no display, or
// one that cannot be reached); nothing else has been done then.
bool backendDisplayUsable(std::string& problem);
Rect backendWorkArea();
int backendColourDepth();
// The presentation scale (platform/display.h) changed: the backend keeps it, shows each game
// pixel as scale x scale screen pixels, re-sizes and re-places the windows it has for it, and
// from then on gives the pointer and the work area in game pixels (screen pixels divided by the
// scale, rounded down) and takes window bounds and pointer positions in them.
void backendSetPresentScale(int scale);
// The display's dots per inch, 96 where the system says nothing.
int backendDotsPerInch();
// From how many dots per inch this system's users expect a program shown doubled.
int backendDoublingDotsPerInch();
// True where the backend fits the presentation scale to its window itself (the page in a
// browser); the game then never sets it.
bool backendChoosesPresentScale();
// Why the game could not start, already said on standard error: shown to a player who did not
// start it from a terminal as well, in the system's own message box where a display can be
// reached, else as a desktop notice where the system has a way to give one.
void backendTellStartProblem(std::string_view text);
// Single instance by window class and working folder: true when another copy owns the class for
// this folder (it is then asked to come forward and restore its window); otherwise this process
// claims it.
bool backendActivateOtherInstance(std::string_view className);
// What the backend could not make sure of in backendActivateOtherInstance (no private place for
// a lock, a copy that holds it and does not answer), in words for the player; see instanceProblem.
void reportInstanceProblem(std::string problem);
// The name one copy goes by, for a window class and a folder of files (its full path as the
// system spells it): "quorb-" and 16 hexadecimal digits of a hash of the two.
std::string instanceName(std::string_view className, std::string_view folder);
// False when a web page could not be opened: no handler on this desktop, or it failed. An address
// that is not a web page is never opened and gives false as well.
bool backendOpenUrl(std::string_view url);
std::string backendClipboardText();
// Puts the text (UTF-8, lines ending in "\n") on the desktop's clipboard, for other programs to
// paste.
void backendSetClipboardText(std::string_view utf8);
// Whether one of the game's text boxes has the keyboard focus, told each time that changes: a
// backend whose keyboard has to be asked for (a phone's) offers it while this holds.
void backendTextFocus(bool focused);
