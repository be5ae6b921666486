// Renders a sample of every control, a message box and an open menu to PNG files in looks/ under
// the test's working directory (build/tests under ctest), for looking at them; asserts only what
// a broken renderer would lose.
#include "toolkit_fixture.h"

#include <filesystem>

#include "platform/draw.h"
#include "platform/headless/png.h"

namespace {

// Gives the path of a picture in looks/, relative to the working directory. The directory is made
// on each call; create_directories accepts one that is already there, so the tests can run in any
// order or alone.
std::string look(const char* name) {
    std::filesystem::create_directories("looks");
    return std::string("looks/") + name;
}

// The four numbers after an id are left, top, width and height in dialog units, not pixels. That
// is why the steps below ask controlRect for real positions instead of working them out from this
// text.
const char* SAMPLE = R"(dialog 279 200 "Sample Dialog - every control"
font 8 "MS Sans Serif"
static -1 9 8 134 8 "Enter new player name or change players:"
combobox 1000 147 6 122 82 noscroll
listbox 1002 7 22 265 60 border vscroll
edit 1008 7 88 172 14 border autoscroll
edit 1009 7 106 172 14 border autoscroll
static -1 185 90 90 30 "A static text that wraps over two lines."
button 1001 7 130 130 14 default "&Default Button"
button 1005 143 130 130 14 "Normal Button"
button 1006 7 148 130 14 disabled "Disabled Button"
button 2 143 148 130 14 "Return to Game"
listbox 1003 7 166 130 28 border
)";

// Fills the controls on InitDialog and answers 1 for what it handled, 0 for the rest.
int sampleProc(WindowId dialog, const Message& m) {
    if (m.kind == MessageKind::InitDialog) {
        for (int i = 1; i <= 16; ++i)
            listAdd(dialog, 1002,
                    "Line " + std::to_string(i) + " of the welcome text, with some words.");
        listAdd(dialog, 1000, "Anna");
        listAdd(dialog, 1000, "Bob");
        listAdd(dialog, 1000, "Quillan");
        // Counting starts at 4 because three names are already in: the combo box ends up with 3 +
        // 9 = 12 entries.
        for (int i = 4; i <= 12; ++i)
            listAdd(dialog, 1000, "Player " + std::to_string(i));
        listSelect(dialog, 1000, 0);
        listAdd(dialog, 1003, "Short list");
        listSelect(dialog, 1002, 2);
        setControlText(dialog, 1008, "Some typed text");
        // A hex escape swallows every hex digit after it, so the character following each one must
        // not be 0-9 or a-f: "\xefve" works because v ends the escape. The bytes are Latin-1, one
        // per character, not UTF-8.
        setControlText(dialog, 1009, "Latin-1: caf\xe9 na\xefve \xc5ngstr\xf6m \xbd \xa9");
        return 1;
    }
    // The colours go back through the pointer in the message, so the sender reads them after this
    // returns.
    if (m.kind == MessageKind::ControlColour) {
        m.colours->textBackground = rgb(191, 191, 191);
        m.colours->brush = rgb(192, 192, 192);
        return 1;
    }
    // This is what lets runDialog return: the last step's Escape arrives here as the cancel
    // command.
    if (m.kind == MessageKind::Command && m.id == COMMAND_CANCEL) {
        endDialog(dialog, 0);
        return 1;
    }
    return 0;
}

// The steps have to exist before runDialog is called, since that call blocks until the dialog
// ends. Each picture is taken a step after the input it shows, which gives the dialog's loop time
// to handle the keys and the mouse first.
TEST_F(Toolkit, SampleDialogRendersEveryControl) {
    DialogTemplate t;
    ASSERT_TRUE(parseDialogTemplate(SAMPLE, t));
    // The template text holds a caption but no name, so the name is set by hand.
    t.name = "SAMPLE";
    Steps steps({
        [] {
            setControlFocus(activeDialog(), 1008);
            headlessKey(KEY_END);
            return true;
        },
        [] {
            WindowId d = activeDialog();
            EXPECT_TRUE(saveWindowPng(d, look("sample_dialog.png")));
            const Surface* px = windowPixels(d);
            // The default button's black frame, and the list box's white inside.
            Rect b = controlRect(d, 1001);
            EXPECT_EQ(pixelAt(*px, b.left, b.top), rgb(0, 0, 0));
            Rect l = controlRect(d, 1002);
            EXPECT_EQ(pixelAt(*px, l.left + 4, l.bottom - 4), rgb(255, 255, 255));
            Rect cb = controlRect(d, 1000);
            headlessClick(d, {cb.right - 8, cb.top + 8});
            return true;
        },
        [] {
            WindowId d = activeDialog();
            EXPECT_TRUE(comboDropped(d, 1000));
            // The drop list is a window of its own below the field.
            EXPECT_TRUE(saveDesktopPng(look("sample_dialog_dropped.png")));
            // The open drop list takes this Escape. The dialog itself stays up, as the next step
            // still needs it.
            headlessKey(KEY_ESCAPE);
            Rect b = controlRect(d, 1005);
            // Only the press is sent, so that the button is still held down when the next step
            // takes its picture.
            headlessMouseDown(d, {b.left + 10, b.top + 5});
            return true;
        },
        [] {
            WindowId d = activeDialog();
            EXPECT_TRUE(saveWindowPng(d, look("sample_dialog_pressed.png")));
            // Letting go at {1, 1}, away from the button, ends the press without a click on it.
            headlessMouseUp(d, {1, 1});
            headlessKey(KEY_ESCAPE);
            return true;
        },
    });
    runDialog(t, 0, sampleProc);
    // Without this check a dialog that closed early would pass, because the expectations inside
    // the steps would never have run.
    EXPECT_TRUE(steps.done());
}

int boxOwnerProc(WindowId, const Message&) {
    return 0;
}

TEST_F(Toolkit, MessageBoxLooksLikeOne) {
    // The picture must come before the dismissal, which takes the box away.
    Steps steps({[] {
        EXPECT_TRUE(saveWindowPng(activeDialog(), look("message_box.png")));
        return headlessDismissMessageBox();
    }});
    messageBox(0, "It's a Little Early for that.\n\nYou get one clue for\nevery 10 valid clicks.",
               "Try Harder First", BOX_WARNING | BOX_TOPMOST);
    (void)boxOwnerProc;
    EXPECT_TRUE(steps.done());
}

TEST_F(Toolkit, MenuBarAndPopupLook) {
    Menu menu;
    ASSERT_TRUE(parseMenu(R"(popup "&Puzzles"
item 40011 "T: 01 - Go Ahead Make Me Red" checked
item 40012 "T: 02 - Now Go Ahead and Make Me Red"
item 40013 "T: 03 - Order in the Court" grey
separator
item 40032 "Final Exam - Quillan's Zen Garden" grey
end
popup "&Help"
item 40007 "The Big Help - Chapter 01...\tF2"
item 40008 "Who is Tilwright"
separator
item 40006 "Hints for individual puzzles...\tF1"
end
)",
                          menu));
    WindowId w = createWindow("Look", "Look", 396, 200);
    setWindowMenu(w, menu);
    // Index -1 puts the item straight on the bar instead of in a pop-up.
    appendMenuItem(w, -1, 1018, "      --> www.example.com <--     ");
    showWindow(w, true);
    pumpUntilIdle();
    // Bar index 0 is "&Puzzles", the first pop-up in the text above.
    Rect help = menuBarItemRect(w, 0);
    // Bar rectangles count from the top of the bar, mouse points from the top of the client, and
    // the bar lies above the client. With a bar 20 pixels high, top 0 would give y = 0 + 5 - 20 =
    // -15.
    headlessClick(w, {help.left + 5, help.top + 5 - menuBarHeight(w)});
    pumpUntilIdle();
    ASSERT_TRUE(menuActive(w));
    EXPECT_TRUE(saveWindowPng(w, look("menu_bar.png")));
    // The open pop-up is the newest window.
    WindowId popup = 0;
    // Relies on window ids going up as windows are made; the last one that exists among the nine
    // after w is the pop-up.
    for (WindowId id = w + 1; id < w + 10; ++id)
        if (windowExists(id)) popup = id;
    ASSERT_NE(popup, 0);
    EXPECT_TRUE(saveWindowPng(popup, look("menu_popup.png")));
    // Keys go to the window that owns the menu, not to the pop-up's own window.
    headlessKey(KEY_DOWN, 0, w);
    headlessKey(KEY_DOWN, 0, w);
    pumpUntilIdle();
    EXPECT_TRUE(saveWindowPng(popup, look("menu_popup_hot.png")));
    EXPECT_TRUE(saveDesktopPng(look("menu_desktop.png")));
    // Two Escapes: one for the pop-up, one for the bar.
    headlessKey(KEY_ESCAPE, 0, w);
    headlessKey(KEY_ESCAPE, 0, w);
    pumpUntilIdle();
    EXPECT_FALSE(menuActive(w));
}

} // namespace
