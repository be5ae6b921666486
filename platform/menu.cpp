// Menu bars, their pop-ups, keyboard access and the accelerator table.
#include "platform/menu.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/internal.h"
#include "platform/keys.h"
#include "platform/resources.h"

namespace {
// Keeps menus in the window records, reads them from text templates, draws them, and turns
// pointer, keyboard and accelerator input into Command messages. menuHandleMessage is the way in
// for pointer and keys: a pop-up's messages go to mouseOnPopup, a window's own to mouseOnWindow
// and then keyInMenu. These change one shared tracking record, which the drawing code reads to
// show the highlight. Picking an item ends tracking and posts its Command, while an accelerator
// calls the window's procedure at once.
constexpr int BAR_HEIGHT = 19;
constexpr int BAR_PAD = 6;
constexpr int ITEM_HEIGHT = 17;
constexpr int SEPARATOR_HEIGHT = 9;
constexpr int POPUP_FRAME = 3;
constexpr int CHECK_AREA = 18;

// The one menu in use: a window's bar with the keyboard, or one of its pop-ups open.
struct Tracking {
    // 0 while no menu is in use.
    WindowId window = 0;
    // An index rather than a pointer, since appending to the bar can move its items in memory.
    int bar = -1;
    // False with a window set means that the bar has a highlight but shows no pop-up.
    bool open = false;
    int item = -1;
    WindowId popup = 0;
};
Tracking tracking;

// Searches depth first and returns the first match. Separators and pop-up titles are passed over,
// so their command values are not compared. The pointer holds only until the vectors change.
MenuItem* findItem(std::vector<MenuItem>& items, int command) {
    for (MenuItem& item : items) {
        if (!item.separator && !item.popup && item.command == command) return &item;
        if (item.popup)
            if (MenuItem* found = findItem(item.items, command)) return found;
    }
    return nullptr;
}

// An item's text is its label, then optionally a tab and the shortcut. Without a tab, find gives
// npos and substr keeps the whole text.
std::string labelOf(const std::string& text) {
    return text.substr(0, text.find('\t'));
}
std::string shortcutOf(const std::string& text) {
    std::size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

// Bar item i spans [left, right) in the window's pixels.
std::vector<std::pair<int, int>> barLayout(const Window& w) {
    // Spans run from 0 without gaps: labels 24 and 30 wide give [0, 36) and [36, 78), with 6
    // pixels of padding on each side. Drawing, hit testing and pop-up placing share this layout,
    // so they agree.
    std::vector<std::pair<int, int>> spans;
    int x = 0;
    for (const MenuItem& item : w.menu.bar) {
        int width = textWidth(labelOf(item.text), true) + 2 * BAR_PAD;
        spans.push_back({x, x + width});
        x += width;
    }
    return spans;
}

int barItemAt(const Window& w, Point p) {
    if (p.y < 0 || p.y >= BAR_HEIGHT) return -1;
    auto spans = barLayout(w);
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (p.x >= spans[i].first && p.x < spans[i].second) return static_cast<int>(i);
    return -1;
}

int popupWidth(const MenuItem& popup) {
    int labels = 0, shortcuts = 0;
    for (const MenuItem& item : popup.items) {
        labels = std::max(labels, textWidth(labelOf(item.text), true));
        shortcuts = std::max(shortcuts, textWidth(shortcutOf(item.text)));
    }
    // With labels 60 wide and shortcuts 40 this is 6 + 18 + 60 + 52 + 18 = 154. The shortcut
    // column and its gap take no room when no item has a shortcut.
    return 2 * POPUP_FRAME + CHECK_AREA + labels + (shortcuts ? 2 * BAR_PAD + shortcuts : 0) +
           CHECK_AREA;
}

int popupHeight(const MenuItem& popup) {
    // Three items and a separator come to 6 + 51 + 9 = 66. The row heights must match popupItemAt
    // and renderMenuPopup.
    int h = 2 * POPUP_FRAME;
    for (const MenuItem& item : popup.items)
        h += item.separator ? SEPARATOR_HEIGHT : ITEM_HEIGHT;
    return h;
}

int popupItemAt(const MenuItem& popup, Point p) {
    // Walks the rows as they are drawn: y from 3 to 19 is the first item, and a second one starts
    // at 20. The frame above and below, and separators, give -1.
    int y = POPUP_FRAME;
    for (std::size_t i = 0; i < popup.items.size(); ++i) {
        int h = popup.items[i].separator ? SEPARATOR_HEIGHT : ITEM_HEIGHT;
        if (p.y >= y && p.y < y + h && p.x >= 0 && p.x < popupWidth(popup))
            return popup.items[i].separator ? -1 : static_cast<int>(i);
        y += h;
    }
    return -1;
}

Window* trackedWindow() {
    return tracking.window ? findWindowRecord(tracking.window) : nullptr;
}

MenuItem* trackedPopup() {
    Window* w = trackedWindow();
    // The indexes are checked against the menu as it is now. A bar item that is a plain command
    // has no pop-up and gives null.
    if (!w || tracking.bar < 0 || tracking.bar >= static_cast<int>(w->menu.bar.size()))
        return nullptr;
    MenuItem& item = w->menu.bar[tracking.bar];
    return item.popup ? &item : nullptr;
}

void closePopup() {
    if (tracking.popup) {
        WindowId popup = tracking.popup;
        // Cleared before the window is destroyed, so that menuWindowGone called for this id finds
        // nothing left to do.
        tracking.popup = 0;
        destroyWindow(popup);
    }
    // window and bar are kept, so the bar item stays highlighted; endTracking drops those too.
    tracking.open = false;
    tracking.item = -1;
    if (Window* w = trackedWindow()) backendWindowChanged(w->id);
}

void endTracking() {
    // Must come before the reset, which would lose the pop-up's id and leave its window standing.
    closePopup();
    // Remembered across the reset, so the window can be redrawn once its highlight is gone.
    WindowId window = tracking.window;
    tracking = Tracking{};
    if (window) backendWindowChanged(window);
}

void openPopup(Window& w, int bar) {
    closePopup();
    tracking.window = w.id;
    tracking.bar = bar;
    tracking.item = -1;
    MenuItem& item = w.menu.bar[bar];
    // A plain command or a grey pop-up is only highlighted. Callers test tracking.open afterwards
    // before they move the highlight.
    if (!item.popup || !item.enabled) {
        backendWindowChanged(w.id);
        return;
    }
    tracking.open = true;
    auto spans = barLayout(w);
    int width = popupWidth(item);
    int height = popupHeight(item);
    int x = w.origin.x + spans[bar].first;
    int y = w.origin.y + BAR_HEIGHT;
    Rect area = workArea();
    // A pop-up that would pass the bottom is moved up, but not above the work area: y 519 and
    // height 91 with a bottom of 600 give 509.
    if (y + height > area.bottom) y = std::max(area.top, area.bottom - height);
    if (x + width > area.right) x = std::max(area.left, area.right - width);
    tracking.popup = createPopupWindow(PopupKind::Menu, w.id, {x, y, x + width, y + height});
    // Until this is set the record's popupMenu is -1, for which renderMenuPopup draws a blank
    // face.
    if (Window* p = findWindowRecord(tracking.popup)) p->popupMenu = bar;
    backendWindowChanged(w.id);
}

void choose(Window& w, int command) {
    // Tracking ends before the message is posted, so the menu is already closed when the window
    // handles the command.
    endTracking();
    Message m;
    m.window = w.id;
    m.kind = MessageKind::Command;
    m.id = command;
    postMessage(m);
}

// Moves the highlight to the next enabled-or-grey item (separators are skipped).
void stepItem(int direction) {
    MenuItem* popup = trackedPopup();
    if (!popup || popup->items.empty()) return;
    int n = static_cast<int>(popup->items.size());
    int i = tracking.item;
    // At most n steps, so a pop-up made only of separators cannot loop for ever.
    for (int tries = 0; tries < n; ++tries) {
        // With no highlight, down starts at the first item and up at the last. Adding n keeps the
        // remainder from going negative: from item 0 of 3, up gives (0 - 1 + 3) % 3 = 2.
        i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
        if (!popup->items[i].separator) break;
    }
    tracking.item = i;
    if (tracking.popup) backendWindowChanged(tracking.popup);
}

bool keyInMenu(Window& w, const Message& m) {
    // Swallowed while the menu has the keyboard, so a letter that picks an item is not typed into
    // the window as well.
    if (m.kind == MessageKind::Char || m.kind == MessageKind::KeyUp) return true;
    if (m.kind != MessageKind::KeyDown) return false;
    int bars = static_cast<int>(w.menu.bar.size());
    switch (m.code) {
    case KEY_ESCAPE:
        // The first Escape closes the pop-up and leaves the bar highlighted; the next one leaves
        // the menu.
        if (tracking.open)
            closePopup();
        else
            endTracking();
        return true;
    case KEY_ALT:
    case KEY_F10:
        endTracking();
        return true;
    case KEY_LEFT:
    case KEY_RIGHT: {
        if (bars == 0) return true;
        int next = (tracking.bar + (m.code == KEY_LEFT ? -1 : 1) + bars) % bars;
        bool wasOpen = tracking.open;
        closePopup();
        // Set here because openPopup runs only if a pop-up was open; otherwise just the highlight
        // moves.
        tracking.bar = next;
        if (wasOpen) openPopup(w, next);
        backendWindowChanged(w.id);
        return true;
    }
    case KEY_DOWN:
    case KEY_UP:
        if (!tracking.open) {
            openPopup(w, tracking.bar);
            if (tracking.open) stepItem(1);
        } else {
            stepItem(m.code == KEY_DOWN ? 1 : -1);
        }
        return true;
    case KEY_ENTER: {
        if (!tracking.open) {
            MenuItem& item = w.menu.bar[tracking.bar];
            if (!item.popup) {
                if (item.enabled) choose(w, item.command);
            } else {
                openPopup(w, tracking.bar);
                if (tracking.open) stepItem(1);
            }
            return true;
        }
        MenuItem* popup = trackedPopup();
        // Enter on a grey item, or with no item highlighted, does nothing and leaves the pop-up
        // open.
        if (popup && tracking.item >= 0 && popup->items[tracking.item].enabled)
            choose(w, popup->items[tracking.item].command);
        return true;
    }
    default:
        break;
    }
    char letter = static_cast<char>(m.code);
    // Other keys are swallowed without effect. Letters arrive as upper-case codes, so F1, code
    // 112, falls above Z and stops here.
    if (letter < '0' || letter > 'Z') return true;
    // A highlighted bar item can have a pop-up that is not open; letters then go on to search the
    // bar.
    if (MenuItem* popup = trackedPopup(); popup && tracking.open) {
        for (const MenuItem& item : popup->items)
            if (!item.separator && mnemonicOf(item.text) == letter) {
                // The first item with the letter decides. A grey one takes the key but leaves the
                // pop-up open.
                if (item.enabled) choose(w, item.command);
                return true;
            }
        return true;
    }
    for (int i = 0; i < bars; ++i)
        if (mnemonicOf(w.menu.bar[i].text) == letter) {
            menuKeyboardStart(w, letter);
            return true;
        }
    return true;
}

bool mouseOnPopup(Window& popupWindow, const Message& m) {
    Window* w = trackedWindow();
    MenuItem* popup = trackedPopup();
    // A message for a pop-up that is no longer the tracked one is taken and ignored.
    if (!w || !popup || popupWindow.id != tracking.popup) return true;
    int item = popupItemAt(*popup, m.point);
    if (m.kind == MessageKind::MouseMove || m.kind == MessageKind::MouseDown) {
        // Redraws only when the highlight moves to another item, not at each pointer step. Off the
        // items, item is -1 and the highlight goes out.
        if (item != tracking.item) {
            tracking.item = item;
            backendWindowChanged(popupWindow.id);
        }
    } else if (m.kind == MessageKind::MouseUp) {
        // A release on a separator, the frame or a grey item leaves the pop-up open.
        if (item >= 0 && popup->items[item].enabled) choose(*w, popup->items[item].command);
    }
    return true;
}

bool mouseOnWindow(Window& w, const Message& m) {
    bool mouse = m.kind == MessageKind::MouseDown || m.kind == MessageKind::MouseUp ||
                 m.kind == MessageKind::MouseMove;
    if (!mouse) return false;
    // Points are in client pixels and the bar lies above the client, so its rows are -19 to -1. A
    // y of -5 becomes 14 in the bar.
    int bar = barItemAt(w, {m.point.x, m.point.y + BAR_HEIGHT});
    bool onBar = m.point.y < 0;
    if (tracking.window == w.id) {
        // A drag from the bar into the open pop-up: the desktop keeps sending the pointer to the
        // window it went down on, so hand the pop-up what lies over it.
        if (Window* popup = findWindowRecord(tracking.popup);
            popup && !onBar && m.kind != MessageKind::MouseDown) {
            Point screen = clientToScreen(w.id, m.point);
            Point local{screen.x - popup->origin.x, screen.y - popup->origin.y};
            if (local.x >= 0 && local.y >= 0 && local.x < popup->pixels.width &&
                local.y < popup->pixels.height) {
                Message forwarded = m;
                forwarded.window = popup->id;
                forwarded.point = local;
                return mouseOnPopup(*popup, forwarded);
            }
        }
        if (m.kind == MessageKind::MouseMove) {
            // With a pop-up open, moving along the bar opens the one under the pointer. Moves over
            // the client are not taken, so the window still gets them.
            if (onBar && bar >= 0 && tracking.open && bar != tracking.bar) openPopup(w, bar);
            return onBar;
        }
        if (m.kind == MessageKind::MouseDown) {
            // Pressing the bar item whose pop-up is already open closes it.
            if (onBar && bar >= 0 && !(tracking.open && bar == tracking.bar))
                openPopup(w, bar);
            else
                endTracking(); // a click anywhere else only closes the menu
            return true;
        }
        // A release over an item of the bar itself (no pop-up) chooses it.
        if (onBar && bar >= 0 && bar == tracking.bar && !w.menu.bar[bar].popup) {
            if (w.menu.bar[bar].enabled)
                choose(w, w.menu.bar[bar].command);
            else
                endTracking();
        }
        return true;
    }
    // This window has no menu in use: its client gets its own pointer messages, while those on the
    // bar are taken.
    if (!onBar) return false;
    if (m.kind == MessageKind::MouseDown && bar >= 0) {
        // Ends a menu in use on another window, since there is only one tracking record.
        endTracking();
        openPopup(w, bar);
    }
    return true;
}

bool parseKey(std::string name, int& key, int& modifiers) {
    // Prefixes are stripped in any order and letter case: ctrl+shift+s leaves s with MOD_CONTROL |
    // MOD_SHIFT.
    modifiers = 0;
    for (;;) {
        std::string lower;
        for (char c : name)
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.rfind("ctrl+", 0) == 0)
            modifiers |= MOD_CONTROL, name = name.substr(5);
        else if (lower.rfind("shift+", 0) == 0)
            modifiers |= MOD_SHIFT, name = name.substr(6);
        else if (lower.rfind("alt+", 0) == 0)
            modifiers |= MOD_ALT, name = name.substr(4);
        else
            break;
    }
    // A lone F is the letter key and falls through to the next test. If a prefix has nothing after
    // it, name[0] is the terminating zero and the key is refused.
    if ((name[0] == 'F' || name[0] == 'f') && name.size() > 1) {
        int n = std::atoi(name.c_str() + 1);
        if (n < 1 || n > 12) return false;
        // F-key codes are consecutive: F10 gives 112 + 9 = 121, which is KEY_F10.
        key = KEY_F1 + n - 1;
        return true;
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        key = std::toupper(static_cast<unsigned char>(name[0]));
        return true;
    }
    return false;
}
} // namespace

bool parseMenu(std::string_view text, Menu& out) {
    out = Menu{};
    std::vector<TemplateLine> lines;
    if (!splitTemplateText(text, lines)) return false;
    MenuItem* popup = nullptr;
    for (const TemplateLine& line : lines) {
        const std::vector<std::string>& w = line.words;
        const std::string& label = line.label;
        bool quoted = line.labelled;
        // splitTemplateText keeps only lines with words, so w[0] exists. A popup inside another
        // matches no branch and fails the parse.
        if (w[0] == "popup" && quoted && !popup) {
            MenuItem item;
            item.popup = true;
            item.text = label;
            out.bar.push_back(item);
            // Stays valid while the pop-up is open, because until its end line new items go into
            // it and none are added to the bar.
            popup = &out.bar.back();
        } else if (w[0] == "end" && popup) {
            popup = nullptr;
        } else if (w[0] == "separator" && popup) {
            MenuItem item;
            item.separator = true;
            popup->items.push_back(item);
        } else if (w[0] == "item" && quoted && w.size() >= 2) {
            MenuItem item;
            item.command = std::atoi(w[1].c_str());
            item.text = label;
            for (std::size_t i = 2; i < w.size(); ++i) {
                if (w[i] == "grey")
                    item.enabled = false;
                else if (w[i] == "checked")
                    item.checked = true;
                else
                    return false;
            }
            (popup ? popup->items : out.bar).push_back(item);
        } else if (w[0] == "accel" && w.size() == 3) {
            Accelerator a;
            if (!parseKey(w[1], a.key, a.modifiers)) return false;
            a.command = std::atoi(w[2].c_str());
            out.accelerators.push_back(a);
        } else {
            return false;
        }
    }
    // False if the last pop-up had no end line. After a failure out may hold the part read so far.
    return popup == nullptr;
}

bool loadMenu(std::string_view name, Menu& out) {
    ResourceData res = findResource("MENU", name);
    // Emptied first, so a missing resource does not leave an old menu in out.
    out = Menu{};
    if (!res.data) return false;
    return parseMenu({reinterpret_cast<const char*>(res.data), res.size}, out);
}

void setWindowMenu(WindowId window, const Menu& menu) {
    Window* w = findWindowRecord(window);
    if (!w) return;
    // The tracked bar and item are indexes into the old menu and would point at the wrong items in
    // the new one.
    if (tracking.window == window) endTracking();
    // Must be read before hasMenu and origin change. A client at y 119 puts the pixel area's
    // origin at 100, 19 rows higher.
    Point client = clientOrigin(window);
    w->menu = menu;
    w->hasMenu = true;
    // The client stays where it was; the bar takes the rows above it.
    w->origin = {client.x, client.y - BAR_HEIGHT};
    resizeClient(*w, w->client.width, w->client.height);
}

// Points into the window's own record, so it must not be kept past the window. Null if the window
// has no menu.
const Menu* windowMenu(WindowId window) {
    Window* w = findWindowRecord(window);
    return w && w->hasMenu ? &w->menu : nullptr;
}

// A negative popupIndex adds to the bar itself. An index past the bar, or one naming a plain
// command, adds nothing.
void appendMenuItem(WindowId window, int popupIndex, int command, std::string_view text) {
    Window* w = findWindowRecord(window);
    if (!w || !w->hasMenu) return;
    MenuItem item;
    item.command = command;
    item.text = text;
    if (popupIndex < 0)
        w->menu.bar.push_back(item);
    else if (popupIndex < static_cast<int>(w->menu.bar.size()) && w->menu.bar[popupIndex].popup)
        w->menu.bar[popupIndex].items.push_back(item);
    // A state kept while the command had no item is dropped, not copied into the new item.
    w->looseItems.erase(command);
}

void drawMenuBar(WindowId window) {
    backendWindowChanged(window);
}

int menuBarHeight(WindowId window) {
    Window* w = findWindowRecord(window);
    return w ? menuHeightOf(*w) : 0;
}

int menuHeightOf(const Window& w) {
    return w.hasMenu ? BAR_HEIGHT : 0;
}

bool menuActive(WindowId window) {
    // Without the test for 0, window 0 would count as active whenever no menu is in use.
    return window && tracking.window == window;
}

Rect menuBarItemRect(WindowId window, int index) {
    Window* w = findWindowRecord(window);
    // An index off the bar gives an empty rectangle. The result is in the window's pixels, where
    // the bar starts at row 0, not in client coordinates.
    if (!w || !w->hasMenu || index < 0 || index >= static_cast<int>(w->menu.bar.size())) return {};
    auto spans = barLayout(*w);
    return {spans[index].first, 0, spans[index].second, BAR_HEIGHT};
}

bool translateAccelerator(WindowId window, const Message& m) {
    Window* w = findWindowRecord(window);
    if (!w || !w->hasMenu || m.kind != MessageKind::KeyDown || m.window != window) return false;
    // While the menu is in use its keys belong to keyInMenu.
    if (!w->enabled || tracking.window == window) return false;
    // Leaves out MOD_REPEAT, so a held key fires its accelerator again with each repeat. The
    // remaining modifiers must match exactly.
    int mods = m.modifiers & (MOD_SHIFT | MOD_CONTROL | MOD_ALT);
    for (const Accelerator& a : w->menu.accelerators) {
        if (a.key != m.code || a.modifiers != mods) continue;
        // A grey item's key does nothing, as the item itself would not.
        if (MenuItem* item = findItem(w->menu.bar, a.command); item && !item->enabled) return true;
        Message c;
        c.window = window;
        c.kind = MessageKind::Command;
        c.id = a.command;
        // Tells the window's procedure that the command came from a key; choose leaves this field
        // alone.
        c.code = 1;
        // Called directly rather than posted. The procedure could destroy its window, so w must
        // not be used after this.
        callProc(*w, c);
        return true;
    }
    return false;
}

void menuKeyboardStart(Window& w, char mnemonic) {
    if (w.menu.bar.empty()) return;
    // No letter: the first bar item is highlighted and nothing opens until another key comes.
    if (mnemonic == 0) {
        endTracking();
        tracking.window = w.id;
        tracking.bar = 0;
        backendWindowChanged(w.id);
        return;
    }
    for (int i = 0; i < static_cast<int>(w.menu.bar.size()); ++i) {
        if (mnemonicOf(w.menu.bar[i].text) != mnemonic) continue;
        endTracking();
        tracking.window = w.id;
        tracking.bar = i;
        if (w.menu.bar[i].popup) {
            openPopup(w, i);
            // Opened from the keyboard, so the first item is highlighted at once. A grey pop-up
            // does not open, hence the test.
            if (tracking.open) stepItem(1);
        } else if (w.menu.bar[i].enabled) {
            choose(w, w.menu.bar[i].command);
        }
        return;
    }
}

bool menuHandleMessage(Window& w, const Message& m) {
    // Whatever is sent to a pop-up counts as taken, whether or not it does anything.
    if (w.popup == PopupKind::Menu) return mouseOnPopup(w, m);
    if (!w.hasMenu) return false;
    // The pointer goes first because a press on the bar can start a menu that is not yet tracked;
    // keys count only once it is.
    if (mouseOnWindow(w, m)) return true;
    if (tracking.window == w.id) return keyInMenu(w, m);
    return false;
}

// Only forgets the state: unlike endTracking it destroys no pop-up and asks for no redraw.
void resetMenuTracking() {
    tracking = Tracking{};
}

void menuWindowGone(WindowId id) {
    if (tracking.popup == id) {
        tracking.popup = 0;
        tracking.open = false;
    }
    if (tracking.window == id) {
        // The record is cleared before the pop-up is destroyed, so a call back into here for the
        // pop-up finds nothing to undo.
        WindowId popup = tracking.popup;
        tracking = Tracking{};
        if (popup) destroyWindow(popup);
    }
}

void drawMenuBarInto(Window& w, Surface& pixels) {
    fillRect(pixels, {0, 0, pixels.width, BAR_HEIGHT}, COLOUR_FACE);
    auto spans = barLayout(w);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const MenuItem& item = w.menu.bar[i];
        Rect r{spans[i].first, 1, spans[i].second, BAR_HEIGHT - 1};
        bool selected = tracking.window == w.id && tracking.bar == static_cast<int>(i);
        int shift = 0;
        // An open item looks pressed in: dark above and left, light below and right, with its
        // label moved one pixel down and right. One only highlighted has the colours the other way
        // round and looks raised.
        if (selected && tracking.open) {
            drawRectangle(pixels, {r.left, r.top, r.right, r.bottom}, COLOUR_SHADOW, 0, true);
            fillRect(pixels, {r.left + 1, r.bottom - 1, r.right, r.bottom}, COLOUR_LIGHT);
            fillRect(pixels, {r.right - 1, r.top + 1, r.right, r.bottom}, COLOUR_LIGHT);
            shift = 1;
        } else if (selected) {
            drawRectangle(pixels, r, COLOUR_LIGHT, 0, true);
            fillRect(pixels, {r.left + 1, r.bottom - 1, r.right, r.bottom}, COLOUR_SHADOW);
            fillRect(pixels, {r.right - 1, r.top + 1, r.right, r.bottom}, COLOUR_SHADOW);
        }
        std::string label = labelOf(item.text);
        int x = r.left + BAR_PAD + shift, y = 3 + shift;
        if (item.enabled)
            drawText(pixels, x, y, label, COLOUR_TEXT, true);
        else
            drawGreyText(pixels, x, y, label, true);
    }
}

void renderMenuPopup(Window& p) {
    Window* w = findWindowRecord(p.popupOwner);
    Surface& s = p.pixels;
    // Copied only for its size; the fill below covers its pixels.
    if (s.width != p.client.width || s.height != p.client.height) s = p.client;
    fillRect(s, {0, 0, s.width, s.height}, COLOUR_FACE);
    // If the owner is gone or the index does not fit its bar, the plain face is all that is drawn.
    if (!w || p.popupMenu < 0 || p.popupMenu >= static_cast<int>(w->menu.bar.size())) return;
    const MenuItem& popup = w->menu.bar[p.popupMenu];
    // The classic pop-up frame: face and black outside, white and grey inside.
    fillRect(s, {0, 0, s.width, 1}, COLOUR_FACE);
    fillRect(s, {0, 0, 1, s.height}, COLOUR_FACE);
    fillRect(s, {0, s.height - 1, s.width, s.height}, COLOUR_DARK);
    fillRect(s, {s.width - 1, 0, s.width, s.height}, COLOUR_DARK);
    fillRect(s, {1, 1, s.width - 1, 2}, COLOUR_LIGHT);
    fillRect(s, {1, 1, 2, s.height - 1}, COLOUR_LIGHT);
    fillRect(s, {1, s.height - 2, s.width - 1, s.height - 1}, COLOUR_SHADOW);
    fillRect(s, {s.width - 2, 1, s.width - 1, s.height - 1}, COLOUR_SHADOW);
    // These rows must step exactly as in popupItemAt, or the pointer would pick a different item
    // from the one shown.
    int y = POPUP_FRAME;
    for (std::size_t i = 0; i < popup.items.size(); ++i) {
        const MenuItem& item = popup.items[i];
        if (item.separator) {
            // The groove's two lines lie in the middle of the 9 rows: for y = 20 they are rows 23
            // and 24.
            int my = y + SEPARATOR_HEIGHT / 2 - 1;
            fillRect(s, {POPUP_FRAME + 1, my, s.width - POPUP_FRAME - 1, my + 1}, COLOUR_SHADOW);
            fillRect(s, {POPUP_FRAME + 1, my + 1, s.width - POPUP_FRAME - 1, my + 2}, COLOUR_LIGHT);
            y += SEPARATOR_HEIGHT;
            continue;
        }
        bool hot = tracking.popup == p.id && tracking.item == static_cast<int>(i);
        Rect row{POPUP_FRAME, y, s.width - POPUP_FRAME, y + ITEM_HEIGHT};
        if (hot) fillRect(s, row, COLOUR_SELECTION);
        Colour ink = hot ? COLOUR_SELECTED_TEXT : COLOUR_TEXT;
        int ty = y + (ITEM_HEIGHT - TEXT_LINE_HEIGHT) / 2;
        std::string label = labelOf(item.text), shortcut = shortcutOf(item.text);
        // Shortcuts end at one right edge, 21 pixels in from the pop-up's side.
        int sx = s.width - POPUP_FRAME - CHECK_AREA - textWidth(shortcut);
        if (item.enabled) {
            drawText(s, row.left + CHECK_AREA, ty, label, ink, true);
            drawText(s, sx, ty, shortcut, ink);
        } else if (hot) {
            drawText(s, row.left + CHECK_AREA, ty, label, COLOUR_GREY_TEXT, true);
            drawText(s, sx, ty, shortcut, COLOUR_GREY_TEXT);
        } else {
            drawGreyText(s, row.left + CHECK_AREA, ty, label, true);
            drawGreyText(s, sx, ty, shortcut);
        }
        if (item.checked) {
            // A tick: down two steps, then up four, three pixels tall.
            Colour c = item.enabled || hot ? ink : COLOUR_GREY_TEXT;
            // The tick starts 5 pixels into the check area, 7 rows below the item's top. With the
            // rises below it spans rows 5 to 11 of the item's 17.
            int cx = row.left + 5, cy = y + ITEM_HEIGHT / 2 - 1;
            static const int rise[7] = {0, 1, 2, 1, 0, -1, -2};
            for (int k = 0; k < 7; ++k)
                fillRect(s, {cx + k, cy + rise[k], cx + k + 1, cy + rise[k] + 3}, c);
        }
        y += ITEM_HEIGHT;
    }
}

// --- item states by command ---

void setMenuItemText(WindowId window, int command, std::string_view text) {
    Window* w = findWindowRecord(window);
    if (!w) return;
    // A command on the menu keeps its state in the item itself. One without an item gets a loose
    // record, so that menuItemState can still report it.
    if (MenuItem* item = findItem(w->menu.bar, command))
        item->text = text;
    else {
        MenuItemState& loose = w->looseItems[command];
        loose.exists = true;
        loose.text = text;
    }
    backendWindowChanged(window);
}

void enableMenuItem(WindowId window, int command, bool enabled) {
    Window* w = findWindowRecord(window);
    if (!w) return;
    if (MenuItem* item = findItem(w->menu.bar, command))
        item->enabled = enabled;
    else {
        MenuItemState& loose = w->looseItems[command];
        loose.exists = true;
        loose.enabled = enabled;
    }
    backendWindowChanged(window);
}

void checkMenuItem(WindowId window, int command, bool checked) {
    Window* w = findWindowRecord(window);
    if (!w) return;
    if (MenuItem* item = findItem(w->menu.bar, command))
        item->checked = checked;
    else {
        MenuItemState& loose = w->looseItems[command];
        loose.exists = true;
        loose.checked = checked;
    }
}

MenuItemState menuItemState(WindowId window, int command) {
    Window* w = findWindowRecord(window);
    if (!w) return {};
    if (MenuItem* item = findItem(w->menu.bar, command))
        return {true, item->text, item->enabled, item->checked};
    // Uses find rather than [], so asking about an unknown command does not create a record for
    // it.
    auto it = w->looseItems.find(command);
    return it == w->looseItems.end() ? MenuItemState{} : it->second;
}
