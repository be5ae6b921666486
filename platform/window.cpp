// Top-level windows, the message queue, painting and input routing.
#include "platform/window.h"

#include "platform/dialog.h"

#include <algorithm>
#include <deque>
#include <set>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/internal.h"
#include "platform/keys.h"

namespace {
// Ids only grow, so a loop over this map runs from the oldest window to the newest. A Window
// pointer stays good while other entries come and go, but not once its own entry is erased, and a
// window procedure may destroy its own window. That is why the code below looks the id up again
// after calling out.
std::map<WindowId, Window> windows;
// resetWindows leaves this counter alone, so an id kept from before a reset finds nothing instead
// of some newer window.
WindowId nextWindowId = 1;
std::deque<Message> queue;
// Alt pressed and released alone in one window hands that window's menu bar the keyboard. An
// Alt whose press went to another window (a dialog that Alt+F4 closed) does nothing.
WindowId altAloneIn = 0;

Window* find(WindowId id) {
    auto it = windows.find(id);
    return it == windows.end() ? nullptr : &it->second;
}

Surface& emptySurface() {
    static Surface empty;
    empty = Surface{};
    return empty;
}

int clientTop(const Window& w) {
    return menuHeightOf(w);
}

// The screen rectangle without the desktop's frame. Windows other than pop-ups are measured from
// the client and menu bar, because windowPicture may have emptied their pixels. A 640 by 480
// client under a 20-row menu bar at origin (3, 22) gives (3, 22) to (643, 522).
Rect pixelBounds(const Window& w) {
    if (w.popup != PopupKind::None)
        return {w.origin.x, w.origin.y, w.origin.x + w.pixels.width, w.origin.y + w.pixels.height};
    return {w.origin.x, w.origin.y, w.origin.x + w.client.width,
            w.origin.y + w.client.height + clientTop(w)};
}

void syncPixelSize(Window& w) {
    int height = w.client.height + clientTop(w);
    if (w.pixels.width != w.client.width || w.pixels.height != height)
        w.pixels = makeSurface(w.client.width, height, COLOUR_FACE);
}

void tellBackendBounds(Window& w) {
    if (w.created) backendMoveWindow(w.id, pixelBounds(w));
    backendWindowChanged(w.id);
}

// The window the keyboard goes to: the innermost modal dialog, else the window itself.
WindowId keyboardTarget(WindowId window) {
    WindowId dialog = activeDialog();
    return dialog ? dialog : window;
}

// Turns one backend event into a message, with keep saying whether pollInput queues it.
// Minimising, restoring and raising take effect right here, before the window's procedure hears of
// them.
Message fromInput(const InputEvent& e, bool& keep) {
    Message m;
    m.window = e.window;
    m.modifiers = e.modifiers;
    keep = true;
    Window* w = find(e.window);
    int top = w ? clientTop(*w) : 0;
    switch (e.kind) {
    case InputKind::MouseMove:
    case InputKind::MouseDown:
    case InputKind::MouseUp:
    case InputKind::Wheel:
        m.kind = e.kind == InputKind::MouseMove   ? MessageKind::MouseMove
                 : e.kind == InputKind::MouseDown ? MessageKind::MouseDown
                 : e.kind == InputKind::MouseUp   ? MessageKind::MouseUp
                                                  : MessageKind::Wheel;
        // The backend counts rows from the top of the pixel area, messages from the top of the
        // client. Under a 20-row menu bar, row 50 becomes 30 and row 5 becomes -15, so a negative
        // y means the menu bar.
        m.point = {e.point.x, e.point.y - top};
        m.code = e.button;
        m.wheel = e.wheel;
        break;
    case InputKind::KeyDown:
    case InputKind::KeyUp:
        m.kind = e.kind == InputKind::KeyDown ? MessageKind::KeyDown : MessageKind::KeyUp;
        // The message is readdressed before the enabled check at the end, so typing over a
        // disabled owner reaches its dialog instead of being dropped.
        m.window = keyboardTarget(e.window);
        m.code = e.key;
        break;
    case InputKind::Text:
        m.kind = MessageKind::Char;
        m.window = keyboardTarget(e.window);
        m.character = e.character;
        // Characters past Latin-1 come through too, so that a field can say it cannot take them.
        keep = e.character >= 32 && !(e.character >= 127 && e.character < 160);
        break;
    case InputKind::Close:
        m.kind = MessageKind::Close;
        break;
    case InputKind::EndSession:
        keep = false; // handled by pollInput
        break;
    case InputKind::Minimise:
        m.kind = MessageKind::Minimise;
        m.code = e.button;
        // The flag is set while polling, so takeMessage stops giving paints to a minimised window
        // at once. Restoring asks for a full repaint with erasing.
        if (w) {
            w->minimised = e.button != 0;
            if (!w->minimised) invalidateWindow(w->id, true);
        }
        break;
    case InputKind::Activate:
        m.kind = MessageKind::Activate;
        if (w) {
            // The restore is queued here, and pollInput queues the Activate after this function
            // returns, so the procedure hears of the restore (code 0) first.
            if (w->minimised) {
                w->minimised = false;
                invalidateWindow(w->id, true);
                queue.push_back({w->id, MessageKind::Minimise, 0, 0, 0, {}, 0, 0, nullptr});
            }
            backendRaiseWindow(w->id);
        }
        break;
    }
    // A window under a modal dialog takes no input; the desktop may still minimise it.
    Window* target = find(m.window);
    if (!target)
        keep = false;
    else if (!target->enabled && m.kind != MessageKind::Minimise && m.kind != MessageKind::Activate)
        keep = false;
    return m;
}

// Set once the session ends: from then on the window in front (a dialog before its owner) is
// closed as its close box would close it, one after another, until none is left.
bool sessionEnding = false;
// Windows that have had their session Close queued. Without it the same window would get another
// Close each time the queue ran empty.
std::set<WindowId> closedForSession;

// The loop keeps the last match, which is the highest id and so the newest window. With main
// window 1 disabled under dialog 2, the dialog is chosen; window 1 gets its turn once it is
// enabled and 2 is gone. takeMessage calls this only on an empty queue, so one Close is taken
// before the next window is picked.
void closeFrontWindowForSession() {
    WindowId front = 0;
    for (auto& [id, w] : windows)
        if (w.visible && w.enabled && w.popup == PopupKind::None && !w.ended) front = id;
    if (!front) return;
    // A dialog that is still there after its close box (a message box has none to speak of)
    // ends as Cancel would end it.
    if (closedForSession.count(front)) {
        if (windows[front].dialog) endDialog(front, COMMAND_CANCEL);
        return;
    }
    closedForSession.insert(front);
    queue.push_back({front, MessageKind::Close, 0, 0, 0, {}, 0, 0, nullptr});
}

void pollInput() {
    InputEvent e;
    while (backendPollInput(e)) {
        // The end of the session makes no message of its own. The flag lets takeMessage work off
        // what is already queued before it starts closing windows.
        if (e.kind == InputKind::EndSession) {
            sessionEnding = true;
            continue;
        }
        bool keep = false;
        Message m = fromInput(e, keep);
        if (keep) queue.push_back(m);
    }
}

// The kinds a disabled window does not get. Close is among them, so even a posted Close is dropped
// while a modal dialog holds the window; Paint, Timer, Minimise and Activate still pass.
bool isInput(MessageKind k) {
    return k == MessageKind::MouseMove || k == MessageKind::MouseDown ||
           k == MessageKind::MouseUp || k == MessageKind::Wheel || k == MessageKind::KeyDown ||
           k == MessageKind::KeyUp || k == MessageKind::Char || k == MessageKind::Close;
}
} // namespace

Window* findWindowRecord(WindowId id) {
    return find(id);
}

void resetWindows() {
    resetMenuTracking();
    resetDialogs();
    for (auto& [id, w] : windows)
        if (w.created) backendDestroyWindow(id);
    windows.clear();
    queue.clear();
    altAloneIn = 0;
    sessionEnding = false;
    closedForSession.clear();
}
std::map<WindowId, Window>& allWindows() {
    return windows;
}

// A dialog procedure that returns 0 has left the message alone, and dialogDefault gets it if the
// window still exists. A plain window's procedure has the last word: it must call
// defaultWindowProc itself for what it does not handle. The window is looked up again because the
// procedure may have destroyed it, leaving w dangling.
int callProc(Window& w, const Message& m) {
    WindowProc proc = w.proc;
    if (w.dialog) {
        int r = proc ? proc(w.id, m) : 0;
        Window* still = find(m.window);
        if (r == 0 && still) return dialogDefault(*still, m);
        return r;
    }
    return proc ? proc(w.id, m) : defaultWindowProc(w.id, m);
}

// --- queue ---

void postMessage(const Message& message) {
    queue.push_back(message);
}

// Quit belongs to no window, which is why takeMessage returns it before it looks the window up.
void postQuitMessage(int exitCode) {
    Message m;
    m.kind = MessageKind::Quit;
    m.id = exitCode;
    queue.push_back(m);
}

// Paints and timers are not queued but worked out from the windows' state once the queue is empty.
// Many invalidations therefore melt into one Paint, and a steady stream of messages holds paints
// and timers back.
bool takeMessage(Message& out) {
    pollInput();
    if (sessionEnding && queue.empty()) closeFrontWindowForSession();
    while (!queue.empty()) {
        out = queue.front();
        queue.pop_front();
        // Input for a window that went away, or that a modal dialog disabled since, is dropped.
        if (out.kind == MessageKind::Quit) return true;
        Window* w = find(out.window);
        if (!w) continue;
        if (isInput(out.kind) && !w->enabled) continue;
        return true;
    }
    // The pending flag is not cleared here. That is left to beginPaint, validateWindow or
    // dispatchMessage; a Paint that is taken but not dispatched comes again on the next call.
    for (auto& [id, w] : windows) {
        if (w.paintPending && w.visible && !w.minimised && w.popup == PopupKind::None) {
            out = Message{};
            out.window = id;
            out.kind = MessageKind::Paint;
            return true;
        }
    }
    std::uint32_t now = tickCount();
    for (auto& [id, w] : windows) {
        for (auto& [timerId, t] : w.timers) {
            // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to
            // 0x10 is 32 ms.
            if (now - t.last >= t.interval) {
                // Counting restarts from now, so missed periods are not made up. With an interval
                // of 100 last run at 0 and noticed at 350, one message comes and the next is due
                // at 450.
                t.last = now;
                out = Message{};
                out.window = id;
                out.kind = MessageKind::Timer;
                out.id = timerId;
                return true;
            }
        }
    }
    return false;
}

// The screen is flushed only when nothing is waiting, so the drawing of a run of messages shows
// together. The second try picks up input that arrived during the zero wait.
bool peekMessage(Message& out) {
    if (takeMessage(out)) return true;
    noteTextFocus();
    backendFlush();
    backendWaitInput(0); // the headless backend's automation acts here
    return takeMessage(out);
}

// The inner minimum keeps the unsigned subtraction from wrapping. With an interval of 100, 30 ms
// gone leaves 70, and 130 ms gone leaves 0 instead of a number in the billions.
std::uint32_t msUntilNextTimer(std::uint32_t maxMs) {
    std::uint32_t wait = maxMs, now = tickCount();
    for (auto& [id, w] : windows)
        for (auto& [timerId, t] : w.timers)
            wait = std::min(wait, t.interval - std::min(t.interval, now - t.last));
    return wait;
}

void waitForInput(std::uint32_t maxMs) {
    if (!queue.empty()) return;
    // This test has to match the one for paints in takeMessage. If it were narrower the program
    // would sleep on a pending paint; if wider, an idle loop would spin without getting a message.
    for (auto& [id, w] : windows)
        if (w.paintPending && w.visible && !w.minimised && w.popup == PopupKind::None) return;
    std::uint32_t wait = msUntilNextTimer(maxMs);
    if (wait == 0) return;
    noteTextFocus();
    backendFlush();
    backendWaitInput(wait);
}

// Only the queue is looked at. Unlike waitForInput, a pending paint or a due timer does not
// shorten the pause.
void pauseForInput(std::uint32_t ms) {
    if (!queue.empty()) return;
    backendFlush();
    backendSleepUntilInput(ms);
}

// Call this before dispatchMessage. The character goes to the front of the queue, so it is taken
// right after its own key and ahead of keys typed later.
void translateMessage(const Message& m) {
    // While the menu has the keyboard, keys are its own and make no characters.
    if (m.kind != MessageKind::KeyDown || menuActive(m.window)) return;
    // Ctrl+letter gives the letter's place in the alphabet: Ctrl+C is 67 - 65 + 1 = 3. Ctrl with
    // Alt is left out because many keyboards send that pair for AltGr, which types ordinary
    // characters.
    int c = 0;
    if (m.code == KEY_BACKSPACE || m.code == KEY_TAB || m.code == KEY_ENTER || m.code == KEY_ESCAPE)
        c = m.code;
    else if ((m.modifiers & MOD_CONTROL) && !(m.modifiers & MOD_ALT) && m.code >= 'A' &&
             m.code <= 'Z')
        c = m.code - 'A' + 1;
    if (!c) return;
    Message ch = m;
    ch.kind = MessageKind::Char;
    ch.character = static_cast<char32_t>(c);
    ch.code = 0;
    queue.push_front(ch);
}

// A keyboard sends the letter that picks a menu item twice, as a key and then as typed text;
// the text belongs to the menu as much as the key did.
int menuLetterPending = 0;

// Key codes for letters are capitals, so typed small letters are raised first: 's' is 115, less 32
// is 83, the code of the S key.
bool isMenuLetterEcho(const Message& m) {
    if (m.kind != MessageKind::Char || !menuLetterPending) return false;
    char32_t c = m.character >= 'a' && m.character <= 'z' ? m.character - 32 : m.character;
    return static_cast<int>(c) == menuLetterPending;
}

// The message passes the menu, then the dialog keys, then the procedure, and the first to take it
// ends the trip with result 0. Each stage may destroy the window, so the record is fetched again
// before the next one uses it.
int dispatchMessage(const Message& m) {
    Window* w = find(m.window);
    if (!w) return 0;
    if (w->popup == PopupKind::ComboList) return comboListMessage(*w, m) ? 1 : 0;
    if (isMenuLetterEcho(m)) {
        menuLetterPending = 0;
        return 0;
    }
    // Any further key press or other character cancels the wait, so a letter typed later is not
    // swallowed by mistake.
    if (m.kind == MessageKind::KeyDown || m.kind == MessageKind::Char) menuLetterPending = 0;
    // Read before the menu sees the message. A key press that finds the menu holding the keyboard
    // and leaves it without is the one whose typed text must be swallowed.
    bool menuHadKeyboard = menuActive(m.window);
    if (menuHandleMessage(*w, m)) {
        if (m.kind == MessageKind::KeyDown && menuHadKeyboard && !menuActive(m.window))
            menuLetterPending = m.code;
        return 0;
    }
    w = find(m.window);
    if (!w) return 0;
    if (w->dialog && dialogHandleMessage(*w, m)) return 0;
    w = find(m.window);
    if (!w) return 0;
    if (m.kind != MessageKind::Paint) return callProc(*w, m);
    // beginPaint and validateWindow set this flag. It tells a procedure that ignored the paint
    // from one that painted and then invalidated itself again; the second keeps its pending flag
    // and gets another Paint.
    w->validated = false;
    int result = callProc(*w, m);
    // A procedure that paints without beginPaint would be asked again for ever: the paint
    // counts as done.
    if (Window* still = find(m.window); still && !still->validated)
        still->paintPending = still->erasePending = false;
    return result;
}

// Goes straight to the procedure, past the queue, the menu, the dialog keys and the check for a
// disabled window.
int sendMessage(const Message& m) {
    Window* w = find(m.window);
    return w ? callProc(*w, m) : 0;
}

int defaultWindowProc(WindowId window, const Message& m) {
    Window* w = find(window);
    if (!w) return 0;
    switch (m.kind) {
    case MessageKind::Close:
        destroyWindow(window);
        return 0;
    case MessageKind::Erase:
        fillRect(w->client, {0, 0, w->client.width, w->client.height}, w->background);
        return 1;
    case MessageKind::Paint:
        beginPaint(window);
        endPaint(window);
        return 0;
    case MessageKind::KeyDown:
        if (m.code == KEY_ALT) {
            altAloneIn = window;
            return 0;
        }
        // Any other key pressed while Alt is down makes it a combination, so letting Alt go
        // afterwards does not open the menu bar.
        altAloneIn = 0;
        if (m.code == KEY_F4 && (m.modifiers & MOD_ALT)) {
            // Posted instead of destroying here, so the window's own procedure sees the Close and
            // can decide otherwise.
            postMessage({window, MessageKind::Close, 0, 0, 0, {}, 0, 0, nullptr});
            return 0;
        }
        if (m.code == KEY_F10 && w->hasMenu) {
            menuKeyboardStart(*w, 0);
            return 0;
        }
        if ((m.modifiers & MOD_ALT) && w->hasMenu && m.code >= '0' && m.code <= 'Z') {
            menuKeyboardStart(*w, static_cast<char>(m.code));
            return 0;
        }
        return 0;
    case MessageKind::KeyUp:
        if (m.code == KEY_ALT && altAloneIn == window && w->hasMenu) menuKeyboardStart(*w, 0);
        altAloneIn = 0;
        return 0;
    default:
        return 0;
    }
}

// --- windows ---

namespace {
// The record is filled before the backend is told, since the bounds are worked out from it.
// created is set last; until then tellBackendBounds sends no move for the window.
WindowId makeWindow(WindowKind kind, WindowId owner, std::string_view className,
                    std::string_view caption, int clientWidth, int clientHeight) {
    WindowId id = nextWindowId++;
    Window& w = windows[id];
    w.id = id;
    w.className = className;
    w.caption = caption;
    w.dialog = kind == WindowKind::Dialog;
    w.owner = owner;
    w.client = makeSurface(clientWidth, clientHeight, rgb(255, 255, 255));
    // Whoever shows the window places it; until then it stands in the work area's corner.
    Rect area = workArea();
    // The origin is the corner of the pixel area, inside the frame. A work area starting at (0, 0)
    // gives (3, 22): the border across, and the border plus the caption down.
    w.origin = {area.left + FRAME_BORDER, area.top + FRAME_BORDER + FRAME_CAPTION};
    backendCreateWindow(id, kind, owner, caption, pixelBounds(w));
    w.created = true;
    return id;
}
} // namespace

WindowId createWindow(std::string_view className, std::string_view caption, int clientWidth,
                      int clientHeight) {
    return makeWindow(WindowKind::Main, 0, className, caption, clientWidth, clientHeight);
}

WindowId createDialogWindow(std::string_view className, std::string_view caption, int clientWidth,
                            int clientHeight, WindowId owner) {
    // An owner that does not exist is taken as none, so the dialog does not hang on a dead id.
    if (!find(owner)) owner = 0;
    return makeWindow(WindowKind::Dialog, owner, className, caption, clientWidth, clientHeight);
}

// A pop-up is shown at once and has no frame, so bounds are its pixels exactly. It gets no Paint
// messages: windowPixels draws menus and combo lists afresh whenever it is asked.
WindowId createPopupWindow(PopupKind kind, WindowId owner, Rect bounds) {
    WindowId id = nextWindowId++;
    Window& w = windows[id];
    w.id = id;
    w.popup = kind;
    w.popupOwner = owner;
    w.client = makeSurface(bounds.right - bounds.left, bounds.bottom - bounds.top, COLOUR_FACE);
    // pixelBounds measures a pop-up by its pixels, so they need their size from the start.
    w.pixels = w.client;
    w.origin = {bounds.left, bounds.top};
    w.visible = true;
    w.paintPending = w.erasePending = false;
    backendCreatePopup(id, bounds);
    w.created = true;
    backendShowWindow(id, true);
    backendWindowChanged(id);
    return id;
}

// The old picture is thrown away and a repaint asked for; placeWindow, by contrast, carries the
// picture over.
void resizeClient(Window& w, int width, int height) {
    w.client = makeSurface(width, height, w.background);
    w.paintPending = w.erasePending = true;
    tellBackendBounds(w);
}

void setWindowProc(WindowId window, WindowProc proc) {
    if (Window* w = find(window)) w->proc = proc;
}

void setWindowBackground(WindowId window, Colour colour) {
    if (Window* w = find(window)) w->background = colour;
}

void destroyWindow(WindowId window) {
    Window* w = find(window);
    if (!w) return;
    // Owned dialogs and pop-ups go first, as children go before their parent.
    std::vector<WindowId> owned;
    // The ids are gathered first because each nested call erases from the map, which would break a
    // loop still running over it.
    for (auto& [id, other] : windows)
        if (id != window && (other.owner == window || other.popupOwner == window))
            owned.push_back(id);
    for (WindowId id : owned)
        destroyWindow(id);
    // Destroy handlers of the owned windows may have destroyed this one too.
    w = find(window);
    if (!w) return;
    menuWindowGone(window);
    Message m;
    m.window = window;
    m.kind = MessageKind::Destroy;
    // The record still exists during this call, so the procedure can use the window's surface and
    // text one last time. Messages still queued for the window are dropped later by takeMessage,
    // which no longer finds it.
    if (w->popup == PopupKind::None) callProc(*w, m);
    w = find(window);
    if (!w) return;
    if (w->created) backendDestroyWindow(window);
    windows.erase(window);
}

bool windowExists(WindowId window) {
    return find(window) != nullptr;
}

void showWindow(WindowId window, bool visible) {
    Window* w = find(window);
    if (!w) return;
    // Only a hidden window that becomes visible is repainted; showing a visible one again just
    // clears its minimised state.
    if (visible && !w->visible) invalidateWindow(window, true);
    w->visible = visible;
    if (visible) w->minimised = false;
    backendShowWindow(window, visible);
    backendWindowChanged(window);
}

bool windowVisible(WindowId window) {
    Window* w = find(window);
    return w && w->visible;
}

bool windowMinimised(WindowId window) {
    Window* w = find(window);
    return w && w->minimised;
}

void enableWindow(WindowId window, bool enabled) {
    // This also reaches back into the queue: input already waiting for the window is checked when
    // it is taken, not when it arrived.
    if (Window* w = find(window)) w->enabled = enabled;
}

bool windowEnabled(WindowId window) {
    Window* w = find(window);
    return w && w->enabled;
}

std::string windowClass(WindowId window) {
    Window* w = find(window);
    return w ? w->className : std::string();
}

WindowId findWindow(std::string_view className) {
    for (auto& [id, w] : windows)
        if (!w.dialog && w.popup == PopupKind::None && w.className == className) return id;
    return 0;
}

Surface& windowSurface(WindowId window) {
    Window* w = find(window);
    if (!w) return emptySurface();
    return w->client;
}

// Damage is kept in client coordinates and moved down past the menu bar: client rows 0 to 5 under
// a 20-row bar become 20 to 25. Pop-ups report nothing here; createPopupWindow announces them
// through backendWindowChanged.
Rect takeWindowDamage(WindowId window) {
    Window* w = find(window);
    if (!w || w->popup != PopupKind::None) return {};
    Rect r = takeOverlayDamage(*w, takeDamage(w->client));
    if (rectEmpty(r)) return {};
    int top = clientTop(*w);
    return {r.left, r.top + top, r.right, r.bottom + top};
}

const Surface* windowPixels(WindowId window) {
    Window* w = find(window);
    if (!w) return nullptr;
    if (w->popup == PopupKind::Menu) {
        renderMenuPopup(*w);
        return &w->pixels;
    }
    if (w->popup == PopupKind::ComboList) {
        renderComboList(*w);
        return &w->pixels;
    }
    // The picture is built from the bottom up: menu bar, client, a dialog's controls, then the
    // overlays, which have to come last to lie on top.
    syncPixelSize(*w);
    int top = clientTop(*w);
    if (top > 0) drawMenuBarInto(*w, w->pixels);
    blit(w->pixels, 0, top, w->client.width, w->client.height, w->client, 0, 0, RasterOp::Copy);
    if (w->dialog) renderControls(*w, w->pixels, top);
    drawOverlays(*w, w->pixels, top);
    return &w->pixels;
}

// For a plain window this empties the composed copy, so a surface got earlier from windowPixels no
// longer holds a picture.
WindowPicture windowPicture(WindowId window) {
    Window* w = find(window);
    if (!w) return {};
    WindowPicture picture;
    if (w->popup != PopupKind::None || w->dialog) {
        picture.top = windowPixels(window);
        picture.topRows = picture.top->height;
        picture.width = picture.top->width;
        picture.height = picture.top->height;
        return picture;
    }
    w->pixels = Surface{}; // not needed while the rows are copied from the parts
    int top = clientTop(*w);
    if (top > 0) {
        if (w->menuBar.width != w->client.width || w->menuBar.height != top)
            w->menuBar = makeSurface(w->client.width, top, COLOUR_FACE);
        drawMenuBarInto(*w, w->menuBar);
        picture.top = &w->menuBar;
    }
    // pictureRow reads by width and height without looking at the storage, so a surface with fewer
    // pixels than it claims yields an empty picture, whose rows are all null. Widening before the
    // multiplication keeps large sizes from overflowing an int.
    auto whole = [](const Surface& s) {
        return s.pixels.size() >=
               static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height);
    };
    if (!whole(w->client)) return {};
    picture.topRows = top;
    picture.client = presentedClient(*w);
    picture.width = w->client.width;
    picture.height = w->client.height + top;
    return picture;
}

// With 20 top rows, row 19 is the last of the menu bar and row 20 is the client's row 0. A dialog
// or pop-up has as many top rows as its height, so its null client is not reached.
const Colour* pictureRow(const WindowPicture& picture, int y) {
    if (y < 0 || y >= picture.height) return nullptr;
    if (y < picture.topRows)
        return picture.top->pixels.data() + static_cast<std::size_t>(y) * picture.top->width;
    return picture.client->pixels.data() +
           static_cast<std::size_t>(y - picture.topRows) * picture.client->width;
}

void setWindowText(WindowId window, std::string_view text) {
    if (Window* w = find(window)) {
        w->caption = text;
        if (w->created) backendSetCaption(window, text);
    }
}

std::string windowText(WindowId window) {
    Window* w = find(window);
    return w ? w->caption : std::string();
}

// Adds back the frame that moveWindow and placeWindow take off. A 640 by 480 client without a menu
// at origin (3, 22) gives (0, 0) to (646, 505). Pop-ups have no frame, so theirs is the pixel area
// itself.
Rect windowRect(WindowId window) {
    Window* w = find(window);
    if (!w) return {};
    Rect r = pixelBounds(*w);
    if (w->popup != PopupKind::None) return r;
    return {r.left - FRAME_BORDER, r.top - FRAME_BORDER - FRAME_CAPTION, r.right + FRAME_BORDER,
            r.bottom + FRAME_BORDER};
}

Point clientOrigin(WindowId window) {
    Window* w = find(window);
    return w ? Point{w->origin.x, w->origin.y + clientTop(*w)} : Point{};
}

void moveWindow(WindowId window, int screenX, int screenY) {
    Window* w = find(window);
    if (!w) return;
    w->origin = {screenX + FRAME_BORDER, screenY + FRAME_BORDER + FRAME_CAPTION};
    tellBackendBounds(*w);
}

void placeWindow(WindowId window, Rect outer) {
    Window* w = find(window);
    if (!w) return;
    // The frame and menu bar come off the outer size: 646 by 505 without a menu leaves 640 by 480.
    // A rectangle too small for its frame gives an empty client, not a negative size.
    int width = std::max(0, outer.right - outer.left - 2 * FRAME_BORDER);
    int height =
        std::max(0, outer.bottom - outer.top - 2 * FRAME_BORDER - FRAME_CAPTION - clientTop(*w));
    w->origin = {outer.left + FRAME_BORDER, outer.top + FRAME_BORDER + FRAME_CAPTION};
    if (width != w->client.width || height != w->client.height) {
        // Keep what was drawn: a dialog shrunk by a pixel keeps its picture.
        Surface old = w->client;
        w->client = makeSurface(width, height, w->background);
        blit(w->client, 0, 0, width, height, old, 0, 0, RasterOp::Copy);
        // The copied picture only fills the time until the next Paint, which erases and draws the
        // client at its new size.
        invalidateWindow(window, true);
    }
    tellBackendBounds(*w);
}

// The menu bar counts too: at origin (3, 22) with a 20-row bar, client point (10, 5) is screen
// point (13, 47).
Point clientToScreen(WindowId window, Point client) {
    Point o = clientOrigin(window);
    return {client.x + o.x, client.y + o.y};
}

Point screenToClient(WindowId window, Point screen) {
    Point o = clientOrigin(window);
    return {screen.x - o.x, screen.y - o.y};
}

void invalidateWindow(WindowId window, bool erase) {
    if (Window* w = find(window)) {
        w->paintPending = true;
        // A wish to erase sticks until the window is painted or validated; a later call without
        // erasing does not take it back.
        w->erasePending = w->erasePending || erase;
    }
}

bool paintPending(WindowId window) {
    Window* w = find(window);
    return w && w->paintPending;
}

bool erasePending(WindowId window) {
    Window* w = find(window);
    return w && w->erasePending;
}

// Drops a pending erase as well, and counts as having painted when dispatchMessage checks
// afterwards.
void validateWindow(WindowId window) {
    if (Window* w = find(window)) {
        w->paintPending = w->erasePending = false;
        w->validated = true;
    }
}

Surface& beginPaint(WindowId window) {
    Window* w = find(window);
    if (!w) return emptySurface();
    bool erase = w->erasePending;
    // Cleared before Erase is sent and before the caller draws, so an invalidation made during
    // either one survives and brings another Paint.
    w->paintPending = w->erasePending = false;
    w->validated = true;
    if (erase) {
        Message m;
        m.window = window;
        m.kind = MessageKind::Erase;
        callProc(*w, m);
    }
    w = find(window);
    if (!w) return emptySurface();
    return w->client;
}

// What the paint drew is in the client's damage already.
void endPaint(WindowId) {}
