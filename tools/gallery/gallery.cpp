// quorb-gallery: every piece of the platform's toolkit on a real window, to look at and to drive
// by hand or by test. A window with a menu; File > Dialog (F2) opens a dialog with every control
// kind, File > Message box a message box. Everything that happens is printed, a line each.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/keys.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "resources/game_resources.h"

namespace {
// Puts one window with a menu bar on screen and prints a line to stdout for what is done to it.
// main registers the dialog, creates the window and pumps messages to galleryProc, which paints,
// reports clicks and characters, and hands menu commands to command. From there the dialog or the
// message box runs, with dialogProc answering for the dialog's controls. The ids below appear
// again as plain numbers in the menu and dialog texts, so both places must change together.
constexpr int GALLERY_DIALOG = 100;
constexpr int GALLERY_MESSAGE = 101;
constexpr int GALLERY_EXIT = 102;
constexpr int GALLERY_CHECKED = 110;
constexpr int GALLERY_GREY = 111;
constexpr int GALLERY_WEB = 120;

constexpr int GALLERY_NAME = 1001;
constexpr int GALLERY_COLOUR = 1002;
constexpr int GALLERY_LIST = 1003;
constexpr int GALLERY_PRESS = 1004;
constexpr int GALLERY_DISABLED = 1005;

// F2 maps to 100, the id of the Dialog item, so key and menu share one case in command. In a raw
// string \t stays a backslash and a t for parseMenu to read.
const char* GALLERY_MENU = R"(popup "&File"
item 100 "&Dialog...\tF2"
item 101 "&Message box..."
separator
item 102 "E&xit"
end
popup "&Options"
item 110 "&Checked" checked
item 111 "&Greyed" grey
end
item 120 "&Web"
accel F2 100
)";

const char* GALLERY_TEMPLATE = R"(dialog 220 122 "Every control"
font 8 "MS Sans Serif"
static -1 7 7 100 8 "Your name:"
edit 1001 7 17 100 14 border autoscroll
combobox 1002 115 17 98 70
listbox 1003 7 37 100 60 notify border vscroll tabstop
button 1004 115 37 98 14 "&Press me"
button 1005 115 55 98 14 disabled "Disabled"
static -1 115 75 98 8 "Pick a line or a colour."
button 1 115 101 45 14 default "OK"
button 2 168 101 45 14 "Cancel"
)";

WindowId galleryWindow = 0;

// The attribute lets the compiler check the arguments against the format, as it does for printf.
__attribute__((format(printf, 1, 2))) void say(const char* format, ...) {
    va_list values;
    va_start(values, format);
    std::vprintf(format, values);
    va_end(values);
    std::printf("\n");
    // Piped stdout is normally buffered in blocks; flushing here lets a reading test see each line
    // at once.
    std::fflush(stdout);
}

// Returns 1 for the messages and ids that have a case here, even when a notification code is
// ignored, and 0 for the rest. The name field has no case, so its text is only read on OK.
int dialogProc(WindowId dialog, const Message& m) {
    switch (m.kind) {
    case MessageKind::InitDialog:
        for (int i = 1; i <= 12; ++i)
            listAdd(dialog, GALLERY_LIST, "Line " + std::to_string(i));
        for (const char* colour : {"Red", "Green", "Blue", "Gold"})
            listAdd(dialog, GALLERY_COLOUR, colour);
        say("dialog open");
        return 1;
    case MessageKind::Command:
        switch (m.id) {
        case GALLERY_PRESS:
            say("pressed");
            return 1;
        // The template disables this button, so this line in the output means a press got through.
        case GALLERY_DISABLED:
            say("disabled pressed");
            return 1;
        case GALLERY_LIST:
            if (m.code == NOTIFY_SELECTION_CHANGED)
                say("list %d", listSelection(dialog, GALLERY_LIST));
            return 1;
        case GALLERY_COLOUR:
            if (m.code == NOTIFY_SELECTION_CHANGED)
                say("colour picked %d", listSelection(dialog, GALLERY_COLOUR));
            if (m.code == NOTIFY_EDIT_CHANGED)
                say("colour typed %s", controlText(dialog, GALLERY_COLOUR).c_str());
            return 1;
        case COMMAND_OK:
            // The controls are read before endDialog, while the dialog is still there to ask.
            say("ok name '%s' colour '%s' line %d", controlText(dialog, GALLERY_NAME).c_str(),
                controlText(dialog, GALLERY_COLOUR).c_str(), listSelection(dialog, GALLERY_LIST));
            endDialog(dialog, COMMAND_OK);
            return 1;
        case COMMAND_CANCEL:
            say("cancel");
            endDialog(dialog, COMMAND_CANCEL);
            return 1;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

void paintGallery(WindowId window) {
    Surface& s = beginPaint(window);
    // The ground goes first because the later fills and the text draw over it.
    fillRect(s, {0, 0, s.width, s.height}, rgb(255, 255, 224));
    fillRect(s, {20, 40, 120, 140}, rgb(200, 0, 0));
    fillRect(s, {140, 40, 240, 140}, rgb(0, 120, 0));
    drawText(s, 20, 12, "Quorb gallery: F2 for the dialog", rgb(0, 0, 0));
    endPaint(window);
}

void command(WindowId window, int id) {
    say("command %d", id);
    switch (id) {
    case GALLERY_DIALOG:
        // The name must match the one main registers. The result prints only after runDialog
        // returns, so it follows the lines dialogProc printed.
        say("dialog result %d", runDialog("GALLERY", window, dialogProc));
        break;
    case GALLERY_MESSAGE:
        say("message box result %d",
            messageBox(window, "Hello from the gallery.\nA second line.", "Gallery", BOX_WARNING));
        break;
    case GALLERY_CHECKED:
        // The item starts checked, so the first pick asks for unchecked. The state is then read
        // back, so the line reports what the menu holds, not what was asked.
        checkMenuItem(window, id, !menuItemState(window, id).checked);
        say("checked %d", menuItemState(window, id).checked ? 1 : 0);
        break;
    case GALLERY_GREY:
        say("grey item chosen");
        break;
    case GALLERY_WEB:
        say("web item chosen");
        break;
    case GALLERY_EXIT:
        destroyWindow(window);
        break;
    default:
        break;
    }
}

int galleryProc(WindowId window, const Message& m) {
    switch (m.kind) {
    case MessageKind::Paint:
        paintGallery(window);
        return 0;
    case MessageKind::Command:
        command(window, m.id);
        return 0;
    case MessageKind::MouseDown:
        say("click %d %d %d", m.point.x, m.point.y, m.code);
        return 0;
    case MessageKind::Char:
        say("char %u", static_cast<unsigned>(m.character));
        return 0;
    case MessageKind::Close:
        say("close");
        return defaultWindowProc(window, m);
    case MessageKind::Destroy:
        // The loop in main ends only on a Quit message, which this asks for.
        postQuitMessage(0);
        return 0;
    default:
        return defaultWindowProc(window, m);
    }
}
} // namespace

int main() {
    registerGameResources(); // the UI font
    const char* className = "Quorb gallery";
    // This runs before our own window exists, with the same class name that createWindow gets
    // later.
    if (activateOtherInstance(className)) {
        say("another copy is running");
        return 0;
    }
    DialogTemplate dialog;
    Menu menu;
    if (!parseDialogTemplate(GALLERY_TEMPLATE, dialog) || !parseMenu(GALLERY_MENU, menu)) {
        std::fprintf(stderr, "quorb-gallery: bad dialog or menu text\n");
        return 1;
    }
    // The template text carries no name, so it is set here, before registering.
    dialog.name = "GALLERY";
    registerDialogTemplate(dialog);

    galleryWindow = createWindow(className, "Quorb gallery", 260, 160);
    setWindowMenu(galleryWindow, menu);
    setWindowProc(galleryWindow, galleryProc);
    moveWindow(galleryWindow, 40, 40);
    showWindow(galleryWindow, true);
    Point origin = clientOrigin(galleryWindow);
    say("ready client %d %d bar %d", origin.x, origin.y, menuBarHeight(galleryWindow));
    // Three is the number of top-level menu entries: File, Options and Web.
    for (int i = 0; i < 3; ++i) {
        Rect r = menuBarItemRect(galleryWindow, i);
        say("bar item %d %d %d %d %d", i, r.left, r.top, r.right, r.bottom);
    }

    for (;;) {
        Message m;
        if (!peekMessage(m)) {
            sleepMs(10); // the game's own idle pass
            continue;
        }
        if (m.kind == MessageKind::Quit) return m.id;
        // Accelerators come first, so a key taken as a shortcut is neither translated nor
        // dispatched as well.
        if (translateAccelerator(galleryWindow, m)) continue;
        translateMessage(m);
        dispatchMessage(m);
    }
}
