// The headless backend: windows as framebuffers, a virtual clock and desktop, scripted input,
// recorded sounds.
#include "platform/headless/headless.h"

#include <deque>
#include <set>
#include <string_view>

#include "platform/backend.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/internal.h"
#include "platform/keys.h"
#include "platform/menu.h"
#include "platform/web_address.h"

namespace {
const Rect STANDARD_WORK_AREA{0, 0, 1024, 738};

// No real time enters here: the tick moves only when a test sets it or something sleeps or waits.
std::uint32_t virtualTick = 0;
// The tick at which baseTime held; the system time is baseTime plus the ticks since then.
std::uint32_t timeSetAtTick = 0;
SystemTime baseTime{2026, 12, 4, 31, 12, 0, 0, 0};
Point pointer;
std::vector<HeadlessEvent> events;
std::function<void(const HeadlessEvent&)> sink;
std::function<void()> idleHook;
// Set while idleHook runs, so that a message loop started from inside the hook does not call it
// again.
bool inHook = false;
bool failingWebPages = false;
std::deque<InputEvent> input;
Rect desktopArea = STANDARD_WORK_AREA;
int depth = 32;
int scale = 1; // the presentation scale the shared code last asked for
int dots = 96; // the display's dots per inch
std::string clipboard;
std::set<std::string, std::less<>> otherInstances;
std::string displayProblem; // set by a test: the desktop has no display
std::set<std::string, std::less<>> claimedClasses;
// Dialogs already reported as open: showing one again adds no second event, and only these report
// a close.
std::set<WindowId> shownDialogs;

// The sink gets the event before it joins the list, so headlessEvents() does not hold it yet
// during that call. The move must stay last, as it empties the event.
void record(HeadlessEvent event) {
    if (sink) sink(event);
    events.push_back(std::move(event));
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Carries the milliseconds up through seconds, minutes and hours, then steps a day at a time so
// that month lengths and leap years come out right. From 31 December 2026, 12:00, weekday 4,
// adding 43200000 ms makes 24 hours: the hour becomes 0, the weekday 5 and the date 1 January
// 2027.
SystemTime advance(SystemTime t, std::uint32_t ms) {
    // Summed in 64 bits, since ms may be close to the 32-bit limit already.
    std::uint64_t total = static_cast<std::uint64_t>(t.milliseconds) + ms;
    t.milliseconds = static_cast<int>(total % 1000);
    std::uint64_t seconds = t.second + total / 1000;
    t.second = static_cast<int>(seconds % 60);
    std::uint64_t minutes = t.minute + seconds / 60;
    t.minute = static_cast<int>(minutes % 60);
    std::uint64_t hours = t.hour + minutes / 60;
    t.hour = static_cast<int>(hours % 24);
    for (std::uint64_t d = hours / 24; d > 0; --d) {
        t.dayOfWeek = (t.dayOfWeek + 1) % 7;
        if (++t.day > daysInMonth(t.year, t.month)) {
            t.day = 1;
            if (++t.month > 12) {
                t.month = 1;
                ++t.year;
            }
        }
    }
    return t;
}

// Client points become the window's pixel points, below its menu bar.
Point toPixels(WindowId window, Point client) {
    // With a menu bar 20 pixels high, client y -5, which is on the bar, becomes pixel y 15.
    return {client.x, client.y + menuBarHeight(window)};
}

void queueMouse(InputKind kind, WindowId window, Point client, int button, int wheel = 0) {
    InputEvent e;
    e.kind = kind;
    e.window = window;
    e.point = toPixels(window, client);
    e.button = button;
    e.wheel = wheel;
    input.push_back(e);
    // The pointer moves as soon as the event is queued, not when a loop takes it, so after several
    // queued moves backendCursorPos gives the last one.
    Point origin = clientOrigin(window);
    pointer = {origin.x + client.x, origin.y + client.y};
}

// Keys go where the player's keyboard would: the running dialog, else the newest shown window.
WindowId keyWindow(WindowId window) {
    if (window) return window;
    if (WindowId d = activeDialog()) return d;
    // The last match in the order of allWindows wins; 0 if no window fits.
    WindowId newest = 0;
    for (const auto& [id, w] : allWindows())
        if (w.visible && !w.dialog && w.popup == PopupKind::None) newest = id;
    return newest;
}

void queueKey(InputKind kind, int key, int modifiers, WindowId window) {
    InputEvent e;
    e.kind = kind;
    // The target is settled now, when the key is queued. A key meant for a dialog that is not open
    // yet would go to the window below it.
    e.window = keyWindow(window);
    e.key = key;
    e.modifiers = modifiers;
    input.push_back(e);
}
} // namespace

// The date last given to setHeadlessSystemTime and the event sink both outlive a reset; the date
// only starts counting again from startTick.
void resetHeadless(std::uint32_t startTick) {
    virtualTick = startTick;
    timeSetAtTick = startTick;
    pointer = {};
    events.clear();
    input.clear();
    idleHook = nullptr;
    desktopArea = STANDARD_WORK_AREA;
    depth = 32;
    dots = 96;
    // Goes through the shared code's setter instead of writing scale directly.
    setPresentScale(1);
    clipboard.clear();
    otherInstances.clear();
    displayProblem.clear();
    claimedClasses.clear();
    shownDialogs.clear();
    failingWebPages = false;
}

void setHeadlessWebPagesFail(bool fail) {
    failingWebPages = fail;
}

void setHeadlessTick(std::uint32_t ms) {
    virtualTick = ms;
}

void setHeadlessSystemTime(const SystemTime& time) {
    baseTime = time;
    timeSetAtTick = virtualTick;
}

// This is the live list, not a copy: later events grow it, which may move its elements, and a
// reset or clear empties it.
const std::vector<HeadlessEvent>& headlessEvents() {
    return events;
}

void clearHeadlessEvents() {
    events.clear();
}

void setHeadlessEventSink(std::function<void(const HeadlessEvent&)> newSink) {
    sink = std::move(newSink);
}

void setHeadlessWorkArea(Rect area) {
    desktopArea = area;
}
void setHeadlessColourDepth(int bits) {
    depth = bits;
}
void setHeadlessDotsPerInch(int dotsPerInch) {
    dots = dotsPerInch;
}
int headlessPresentScale() {
    return scale;
}
void setHeadlessClipboard(std::string_view utf8) {
    clipboard = utf8;
}
void setHeadlessOtherInstance(std::string_view className) {
    otherInstances.emplace(className);
}

void setHeadlessIdle(std::function<void()> hook) {
    idleHook = std::move(hook);
}
// Called from the idle hook, this counts as the hook having acted, so backendWaitInput does not
// add its own timeout on top.
void headlessWait(std::uint32_t ms) {
    virtualTick += ms;
}

void headlessMouseMove(WindowId window, Point client) {
    queueMouse(InputKind::MouseMove, window, client, 0);
}
void headlessMouseDown(WindowId window, Point client, int button) {
    queueMouse(InputKind::MouseDown, window, client, button);
}
void headlessMouseUp(WindowId window, Point client, int button) {
    queueMouse(InputKind::MouseUp, window, client, button);
}
// Queues the move first, so the window has the pointer at the point before the button goes down.
void headlessClick(WindowId window, Point client, int button) {
    headlessMouseMove(window, client);
    headlessMouseDown(window, client, button);
    headlessMouseUp(window, client, button);
}
void headlessWheel(WindowId window, Point client, int notches) {
    queueMouse(InputKind::Wheel, window, client, 0, notches);
}

void headlessKey(int key, int modifiers, WindowId window) {
    headlessKeyDown(key, modifiers, window);
    headlessKeyUp(key, modifiers, window);
}
void headlessKeyDown(int key, int modifiers, WindowId window) {
    queueKey(InputKind::KeyDown, key, modifiers, window);
}
void headlessKeyUp(int key, int modifiers, WindowId window) {
    queueKey(InputKind::KeyUp, key, modifiers, window);
}

void headlessType(std::string_view latin1, WindowId window) {
    for (char c : latin1) {
        InputEvent e;
        e.kind = InputKind::Text;
        e.window = keyWindow(window);
        // Without the cast, a Latin-1 letter such as 0xE9 would become -23 instead of 233 where
        // char is signed.
        e.character = static_cast<unsigned char>(c);
        input.push_back(e);
    }
}

void headlessEndSession() {
    InputEvent e;
    e.kind = InputKind::EndSession;
    input.push_back(e);
}

void headlessEndSessionNow() {
    sessionEndsNow();
    headlessEndSession();
}

void headlessCloseBox(WindowId window) {
    InputEvent e;
    e.kind = InputKind::Close;
    e.window = window;
    input.push_back(e);
}

void headlessMinimise(WindowId window, bool minimised) {
    InputEvent e;
    e.kind = InputKind::Minimise;
    e.window = window;
    // The button field carries the direction: 1 to minimise, 0 to restore.
    e.button = minimised ? 1 : 0;
    input.push_back(e);
}

void headlessActivate(WindowId window) {
    InputEvent e;
    e.kind = InputKind::Activate;
    e.window = window;
    input.push_back(e);
}

// Looks at the active dialog alone: one that waits beneath another is not found.
WindowId headlessDialog(std::string_view templateName) {
    WindowId d = activeDialog();
    return d && dialogTemplateName(d) == templateName ? d : 0;
}

WindowId headlessFrontWindow() {
    WindowId front = 0;
    // Unlike keyWindow, this counts dialogs and pop-ups as well, and passes over minimised
    // windows.
    for (const auto& [id, w] : allWindows())
        if (w.visible && !w.minimised) front = id;
    return front;
}

// True means the click was queued; its effect comes only when a message loop takes it.
bool headlessPress(int controlId) {
    WindowId d = activeDialog();
    if (!d || !controlExists(d, controlId)) return false;
    Rect r = controlRect(d, controlId);
    headlessClick(d, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    return true;
}

std::string headlessMessageBoxCaption() {
    WindowId box = headlessDialog(MESSAGE_BOX_TEMPLATE);
    return box ? windowText(box) : std::string();
}

std::string headlessMessageBoxText() {
    WindowId box = headlessDialog(MESSAGE_BOX_TEMPLATE);
    return box ? controlText(box, MESSAGE_BOX_TEXT) : std::string();
}

bool headlessDismissMessageBox() {
    if (!headlessDialog(MESSAGE_BOX_TEMPLATE)) return false;
    return headlessPress(COMMAND_OK);
}

// Finds the item's place first, then queues all the keys at once. If the second bar entry holds
// Undo, a separator and Copy, then Copy has b = 1 and steps = 2: F10, Right, Down, Down, Enter.
bool headlessChooseMenuItem(WindowId window, int command) {
    const Menu* menu = windowMenu(window);
    if (!menu) return false;
    // The keyboard walks the menu the way a player would: F10, across, down, Enter.
    for (std::size_t b = 0; b < menu->bar.size(); ++b) {
        const MenuItem& top = menu->bar[b];
        // -1 means not under this bar entry, 0 that the bar entry is itself the command, and k
        // that it is the k-th item of the pop-up.
        int steps = -1;
        bool grey = false;
        if (!top.popup && top.command == command) {
            steps = 0;
            grey = !top.enabled;
        } else if (top.popup) {
            int k = 0;
            for (const MenuItem& item : top.items) {
                // Separators are left out of the count, but greyed items are in it, so the number
                // of Down keys relies on the menu's keyboard walk doing the same.
                if (item.separator) continue;
                ++k;
                if (item.command == command) {
                    steps = k;
                    grey = !item.enabled || !top.enabled;
                    break;
                }
            }
        }
        if (steps < 0) continue;
        headlessKey(KEY_F10, 0, window);
        for (std::size_t i = 0; i < b; ++i)
            headlessKey(KEY_RIGHT, 0, window);
        for (int i = 0; i < steps; ++i)
            headlessKey(KEY_DOWN, 0, window);
        headlessKey(KEY_ENTER, 0, window);
        // Enter on a greyed item is not expected to close the menu, so Escape is queued: once for
        // the bar, and once more if a pop-up was entered. The result is still true, since the item
        // is in the menu.
        if (grey) {
            headlessKey(KEY_ESCAPE, 0, window);
            if (steps > 0) headlessKey(KEY_ESCAPE, 0, window);
        }
        return true;
    }
    return false;
}

// --- the backend ---

std::uint32_t backendTickCount() {
    return virtualTick;
}

void backendSleep(std::uint32_t ms) {
    virtualTick += ms;
}

// Passes the whole time, even if input is already queued.
void backendSleepUntilInput(std::uint32_t ms) {
    virtualTick += ms;
}

SystemTime backendSystemTime() {
    // The unsigned subtraction stays right when the tick count wraps past 32 bits after the time
    // was set.
    return advance(baseTime, virtualTick - timeSetAtTick);
}

void backendPlaySound(std::string_view name, const unsigned char*, std::size_t) {
    record({"sound", std::string(name), {}, {}});
}

Point backendCursorPos() {
    return pointer;
}

// Only moves made by the program are recorded; the pointer also follows scripted mouse input,
// without an event.
void backendSetCursorPos(Point screen) {
    pointer = screen;
    record({"cursor", {}, screen, {}});
}

void backendWindowChanged(WindowId) {}

void backendFlush() {}

// Windows: the headless desktop keeps nothing beyond what the shared code holds, and notes
// the dialogs and message boxes as a player would see them come and go.
void backendCreateWindow(WindowId, WindowKind, WindowId, std::string_view, Rect) {}
void backendCreatePopup(WindowId, Rect) {}

void backendDestroyWindow(WindowId window) {
    // erase gives 0 for a window never reported as shown, which then closes without an event. A
    // message box is taken out of the set too, but records no close.
    if (shownDialogs.erase(window) && dialogTemplateName(window) != MESSAGE_BOX_TEMPLATE) {
        // The result is read from the shared window table, so the window must still be in it here;
        // otherwise the event says 0.
        auto it = allWindows().find(window);
        int result = it != allWindows().end() ? it->second.result : 0;
        record({"dialog-close", dialogTemplateName(window), {}, {}, result});
    }
}

void backendShowWindow(WindowId window, bool visible) {
    // Hiding does not take a dialog out of the set, so hiding and showing it again stays one
    // opening.
    if (!visible || !isDialog(window) || shownDialogs.count(window)) return;
    shownDialogs.insert(window);
    // Caption and text are read at this moment, so they must be set before the box is shown.
    if (dialogTemplateName(window) == MESSAGE_BOX_TEMPLATE)
        record({"messagebox", windowText(window), {}, controlText(window, MESSAGE_BOX_TEXT)});
    else
        record({"dialog-open", dialogTemplateName(window), {}, windowText(window)});
}

void backendMoveWindow(WindowId, Rect) {}
void backendSetCaption(WindowId, std::string_view) {}
void backendRaiseWindow(WindowId) {}

bool backendPollInput(InputEvent& event) {
    if (input.empty()) return false;
    event = input.front();
    input.pop_front();
    return true;
}

// Called when a loop has nothing to do. The hook gets its turn first; if it did nothing that
// shows, or was already running, the clock jumps by the whole timeout, so a loop waiting for a
// timer reaches it at once.
void backendWaitInput(std::uint32_t timeoutMs) {
    if (idleHook && !inHook) {
        std::size_t queued = input.size();
        std::uint32_t tick = virtualTick;
        std::size_t seen = events.size();
        inHook = true;
        idleHook();
        inHook = false;
        // More input, a moved clock or a new event means the hook acted: return without letting
        // time pass, so the loop looks at its queue again.
        if (input.size() != queued || virtualTick != tick || events.size() != seen) return;
    }
    virtualTick += timeoutMs;
}

// The desktop is set in screen pixels; the game sees it in its own.
Rect backendWorkArea() {
    // At scale 2 the standard 1024 x 738 area is 512 x 369 to the game. The scale must not be 0.
    return {desktopArea.left / scale, desktopArea.top / scale, desktopArea.right / scale,
            desktopArea.bottom / scale};
}
void backendTellStartProblem(std::string_view text) {
    record({"start-problem", {}, {}, std::string(text)});
}
void backendSetPresentScale(int newScale) {
    scale = newScale;
}
int backendDotsPerInch() {
    return dots;
}
int backendDoublingDotsPerInch() {
    return 144;
}
bool backendChoosesPresentScale() {
    return false;
}
int backendColourDepth() {
    return depth;
}

bool backendDisplayUsable(std::string& problem) {
    // Written on success as well, which clears whatever the caller's string held.
    problem = displayProblem;
    return displayProblem.empty();
}

void setHeadlessDisplayProblem(std::string_view problem) {
    displayProblem = problem;
}

bool backendActivateOtherInstance(std::string_view className) {
    // The set's transparent comparison lets the string_view be looked up without making a string.
    if (otherInstances.count(className)) {
        record({"activate", std::string(className), {}, {}});
        return true;
    }
    claimedClasses.emplace(className);
    return false;
}

bool backendOpenUrl(std::string_view url) {
    // Recorded before the outcome is known, so a test also sees the attempts that fail.
    record({"url", std::string(url), {}, {}});
    return !webAddressToOpen(url).empty() && !failingWebPages;
}

std::string backendClipboardText() {
    return clipboard;
}

// Only the program's own writes make an event; setHeadlessClipboard changes the text silently.
void backendSetClipboardText(std::string_view utf8) {
    clipboard = std::string(utf8);
    record({"clipboard", {}, {}, clipboard});
}

// Every keyboard here is always there.
void backendTextFocus(bool) {}
