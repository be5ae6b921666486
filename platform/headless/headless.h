// The headless backend's controls for tests and the script runner: a virtual clock and desktop,
// scripted input, an automation hook that runs inside every message loop, and a record of
// everything the game did that a player would see, hear or feel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/window.h"

struct HeadlessEvent {
    // "sound" (name: the resource), "cursor" (point: screen), "url" (name: the address),
    // "messagebox" (name: caption, text: the text), "dialog-open" (name: template, text:
    // caption), "dialog-close" (name: template, result: what the dialog ended with),
    // "activate" (name: the class another copy asked to come forward), "clipboard" (text: what
    // the program put on the clipboard, UTF-8), "start-problem" (text: why the game could not
    // start).
    std::string kind;
    std::string name;
    Point point;
    std::string text;
    int result = 0;
};

// Restores the backend's start state: clock at the given tick, no events, pointer at (0, 0),
// no input waiting, no hook, the standard desktop (1024 x 738 work area, 32 bits), an empty
// clipboard and no other copy of the program running.
void resetHeadless(std::uint32_t startTick = 0);

void setHeadlessTick(std::uint32_t ms);
void setHeadlessSystemTime(const SystemTime& time);
// The system time advances with the tick count from the moment it was set.

const std::vector<HeadlessEvent>& headlessEvents();
void clearHeadlessEvents();
// Called for every event as it happens, besides recording it.
void setHeadlessEventSink(std::function<void(const HeadlessEvent&)> sink);

// --- the virtual desktop ---
void setHeadlessWorkArea(Rect area);
void setHeadlessColourDepth(int bits);
// The display's dots per inch (96 after a reset).
void setHeadlessDotsPerInch(int dotsPerInch);
// The presentation scale the shared code last set (platform/display.h); the work area set above
// is in screen pixels, and the game sees it divided by this. Pictures, points and the pointer
// stay in game pixels.
int headlessPresentScale();
void setHeadlessClipboard(std::string_view utf8);
// Pretends that another copy of the program owns this window class.
// Makes displayUsable fail with this reason, as a desktop without a display does; empty again
// at the next reset.
// The desktop ends the session (a log-out, SIGTERM): every window closes as by its close box.
void headlessEndSession();
// Windows' word that the session does end, which may end the process as soon as it is answered:
// the program's session-end handler runs before this returns, then the windows close as above.
void headlessEndSessionNow();
void setHeadlessDisplayProblem(std::string_view problem);
void setHeadlessOtherInstance(std::string_view className);
// A desktop that cannot open web pages (no handler): every web page fails to open.
void setHeadlessWebPagesFail(bool fail);

// --- automation ---
// Called whenever a message loop (the program's own or a modal dialog's) finds its queue empty.
// The hook acts through the functions below; when it queues no input and lets no time pass, a
// modal loop's wait moves the clock on to its next timer.
void setHeadlessIdle(std::function<void()> hook);
// Lets time pass, as a player waiting would.
void headlessWait(std::uint32_t ms);

// Input, queued for the loops to take in order. Points are in the window's client coordinates
// (a menu bar lies at negative y).
void headlessMouseMove(WindowId window, Point client);
void headlessMouseDown(WindowId window, Point client, int button = 1);
void headlessMouseUp(WindowId window, Point client, int button = 1);
void headlessClick(WindowId window, Point client, int button = 1);
void headlessWheel(WindowId window, Point client, int notches);
void headlessKey(int key, int modifiers = 0, WindowId window = 0); // pressed and released
void headlessKeyDown(int key, int modifiers = 0, WindowId window = 0);
void headlessKeyUp(int key, int modifiers = 0, WindowId window = 0);
void headlessType(std::string_view latin1, WindowId window = 0);
void headlessCloseBox(WindowId window);
void headlessMinimise(WindowId window, bool minimised);
void headlessActivate(WindowId window);

// The running dialog, if it was made from that template (0 otherwise). A message box's
// template name is MESSAGE_BOX_TEMPLATE of platform/dialog.h.
WindowId headlessDialog(std::string_view templateName);
// The window in front: the newest shown one, an open menu, a dialog or a top-level window
// (0 when none is shown).
WindowId headlessFrontWindow();
// Clicks the control of the running dialog (press and release at its centre); false when
// there is no dialog or no such control. A disabled control takes the click and does nothing.
bool headlessPress(int controlId);
// The running message box's caption and text; empty when none is up.
std::string headlessMessageBoxCaption();
std::string headlessMessageBoxText();
// Presses OK on the running message box; false when none is up.
bool headlessDismissMessageBox();
// Clicks a menu item by walking the bar and the pop-up as a player would (the bar item on
// this idle pass, the item itself on a later one); false when the item is not in the menu.
bool headlessChooseMenuItem(WindowId window, int command);
