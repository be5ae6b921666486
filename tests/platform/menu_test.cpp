// Menus, accelerators and message boxes, as the main window uses them.
#include "toolkit_fixture.h"

namespace {

// In a raw string "\t" stays a backslash and a t, and parseMenu gets both characters. The F1 and
// F2 after it are only part of the label; the accel lines at the end are what tie the keys to the
// commands. On the bar "&Puzzles" has index 0 and "&Help" index 1.
const char* SUBMENU = R"(# the game's menu, in short
popup "&Puzzles"
item 40011 "Puzzle 1"
item 40012 "Puzzle 2"
separator
item 40013 "Puzzle 3"
end
popup "&Help"
item 40007 "The Big Help - Chapter 01...\tF2"
item 40008 "Who is Tilwright"
separator
item 40006 "Hints for individual puzzles...\tF1"
end
accel F1 40006
accel F2 40007
)";

// What mainProc received, in order. These live outside the fixture because a plain function has no
// access to its members, and so SetUp must empty them before each test.
std::vector<int> commands;
std::vector<int> characters;

// Records and then still passes everything to the default procedure, so that watching a message
// does not change how the window behaves.
int mainProc(WindowId window, const Message& m) {
    if (m.kind == MessageKind::Command) commands.push_back(m.id);
    if (m.kind == MessageKind::Char) characters.push_back(static_cast<int>(m.character));
    return defaultWindowProc(window, m);
}

// Gives each test a shown window with the short menu and a message loop to run by hand. Tests
// queue input with the headless calls, call pump and then look at commands and characters.
class Menus : public Toolkit {
  protected:
    void SetUp() override {
        Toolkit::SetUp();
        commands.clear();
        characters.clear();
        Menu menu;
        ASSERT_TRUE(parseMenu(SUBMENU, menu));
        window = createWindow("Main", "Main", 396, 396);
        setWindowProc(window, mainProc);
        setWindowMenu(window, menu);
        showWindow(window, true);
        // Works off what showing the window queued, so a test starts with nothing waiting.
        pump();
    }
    // The game's loop: accelerators first, then characters and dispatch.
    void pump() {
        Message m;
        // The limit of 1000 messages turns a queue that never runs dry into a failed expectation
        // instead of a hang.
        for (int i = 0; i < 1000 && peekMessage(m); ++i) {
            if (m.kind == MessageKind::Quit) continue;
            // A key taken as an accelerator goes no further: it is neither turned into a character
            // nor dispatched. Moving this below translateMessage would let such a key do both.
            if (translateAccelerator(window, m)) continue;
            translateMessage(m);
            dispatchMessage(m);
        }
    }
    // The middle of a bar item as a client point. For an item from 0 to 20 in a bar 20 high, y is
    // 10 - 20 = -10, which is above the client.
    Point barPoint(int index) {
        Rect r = menuBarItemRect(window, index);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2 - menuBarHeight(window)};
    }
    // The highest id in use among the 50 that start at the main window's own. With no other window
    // open it returns the main window, which is why callers check that the pop-up differs from it
    // before using it.
    WindowId newestWindow() {
        WindowId newest = 0;
        for (WindowId id = window; id < window + 50; ++id)
            if (windowExists(id)) newest = id;
        return newest;
    }
    WindowId window = 0;
};

TEST_F(Menus, ItemsAreRelabelledCheckedGreyedAndAppended) {
    setMenuItemText(window, 40011, "T: 01 - Go Ahead Make Me Red");
    checkMenuItem(window, 40011, true);
    enableMenuItem(window, 40012, false);
    appendMenuItem(window, -1, 1018, "      --> www.example.com <--     ");
    appendMenuItem(window, 1, 40009, "Third topic");
    drawMenuBar(window);
    struct Case {
        int command;
        bool exists, enabled, checked;
        std::string text;
    };
    // The last row is a command the menu does not have: it reads as enabled and unchecked with an
    // empty text, so exists is the only field that tells it apart.
    const Case cases[] = {
        {40011, true, true, true, "T: 01 - Go Ahead Make Me Red"},
        {40012, true, false, false, "Puzzle 2"},
        {40013, true, true, false, "Puzzle 3"},
        {1018, true, true, false, "      --> www.example.com <--     "},
        {40009, true, true, false, "Third topic"},
        {40099, false, true, false, ""},
    };
    for (const Case& c : cases) {
        MenuItemState s = menuItemState(window, c.command);
        EXPECT_EQ(s.exists, c.exists) << c.command;
        EXPECT_EQ(s.enabled, c.enabled) << c.command;
        EXPECT_EQ(s.checked, c.checked) << c.command;
        EXPECT_EQ(s.text, c.text) << c.command;
    }
    ASSERT_NE(windowMenu(window), nullptr);
    // Two pop-ups plus the item appended at -1. The one appended at 1 went into "&Help" and does
    // not count here.
    EXPECT_EQ(windowMenu(window)->bar.size(), 3u);
}

// Setting a state or text for a command is enough to make it exist, even where no menu was ever
// attached.
TEST_F(Menus, ItemStatesOfAWindowWithoutAMenuAreStillKept) {
    WindowId bare = createWindow("Bare", "Bare", 10, 10);
    enableMenuItem(bare, 40013, true);
    setMenuItemText(bare, 40013, "L: 01 - x");
    MenuItemState s = menuItemState(bare, 40013);
    EXPECT_TRUE(s.exists);
    EXPECT_EQ(s.text, "L: 01 - x");
}

TEST_F(Menus, MouseOpensAPopupAndChoosesAnItemOnRelease) {
    headlessClick(window, barPoint(0));
    pump();
    // A full click on the bar leaves the menu open; releasing the button there chooses nothing.
    ASSERT_TRUE(menuActive(window));
    WindowId popup = newestWindow();
    ASSERT_NE(popup, window);
    // The second item, under the pop-up's 3-pixel frame and the first 17-pixel row.
    headlessMouseMove(popup, {20, 3 + 17 + 8});
    // y is 28, inside the second row, which runs from 20 to 37. No press was sent to the pop-up,
    // so the release alone makes the choice.
    headlessMouseUp(popup, {20, 3 + 17 + 8});
    pump();
    EXPECT_EQ(commands, std::vector<int>{40012});
    EXPECT_FALSE(menuActive(window));
    EXPECT_FALSE(windowExists(popup));
}

TEST_F(Menus, DraggingFromTheBarChoosesWhereTheButtonIsReleased) {
    // Only the press: the button stays down until the release over the item.
    headlessMouseDown(window, barPoint(1));
    pump();
    // The pop-up is made while the press is being handled, so it can be looked for only after the
    // pump.
    WindowId popup = newestWindow();
    ASSERT_NE(popup, window);
    // The pointer stays with the main window while the button is down.
    Point overSecond = screenToClient(window, clientToScreen(popup, {20, 3 + 17 + 8}));
    headlessMouseMove(window, overSecond);
    // The point was taken from the pop-up's client to the screen and from there to the main
    // window's client, so this release lands on the second row although it is sent to the main
    // window.
    headlessMouseUp(window, overSecond);
    pump();
    EXPECT_EQ(commands, std::vector<int>{40008});
}

TEST_F(Menus, AGreyItemCannotBeChosen) {
    enableMenuItem(window, 40011, false);
    headlessClick(window, barPoint(0));
    pump();
    WindowId popup = newestWindow();
    // y = 11 is in the first row, 3 to 20, which holds the greyed item.
    headlessClick(popup, {20, 3 + 8});
    pump();
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(menuActive(window));
    // A click outside closes the menu and does nothing else.
    headlessClick(window, {200, 200});
    pump();
    EXPECT_FALSE(menuActive(window));
    EXPECT_TRUE(commands.empty());
}

TEST_F(Menus, KeyboardWalksTheMenu) {
    struct Case {
        std::vector<std::pair<int, int>> keys; // key, modifiers
        std::vector<int> expected;
    };
    // Traced for the first row: F10 puts the keyboard on the bar at "&Puzzles", the first Down
    // opens it at "Puzzle 1", the second moves to "Puzzle 2", and Enter sends 40012. In the second
    // row Right goes over to "&Help" first, so Down and Enter send 40007.
    const Case cases[] = {
        {{{KEY_F10, 0}, {KEY_DOWN, 0}, {KEY_DOWN, 0}, {KEY_ENTER, 0}}, {40012}},
        {{{KEY_ALT, 0}, {KEY_RIGHT, 0}, {KEY_DOWN, 0}, {KEY_ENTER, 0}}, {40007}},
        {{{'H', MOD_ALT}, {KEY_UP, 0}, {KEY_ENTER, 0}}, {40006}}, // up wraps, over the separator
        {{{'P', MOD_ALT}, {KEY_ESCAPE, 0}, {KEY_ESCAPE, 0}}, {}},
        // Only letters marked by "&" count: "Who is Tilwright" has none, so W does nothing.
        {{{KEY_F10, 0}, {'H', 0}, {'W', 0}}, {}},
    };
    for (const Case& c : cases) {
        // All rows share one window, so each starts with empty records and, thanks to the Escapes
        // at the end, a closed menu.
        commands.clear();
        characters.clear();
        for (auto [key, mods] : c.keys)
            headlessKey(key, mods, window);
        pump();
        EXPECT_EQ(commands, c.expected) << c.keys.size();
        // Keys spent on the menu give the window no characters.
        EXPECT_TRUE(characters.empty());
        // The row that ends with W leaves "&Help" open. One Escape closes the pop-up and the other
        // leaves the bar.
        if (menuActive(window))
            headlessKey(KEY_ESCAPE, 0, window), headlessKey(KEY_ESCAPE, 0, window);
        pump();
        EXPECT_FALSE(menuActive(window));
    }
}

// The menu takes the keyboard only when one window saw both halves of the Alt stroke.
TEST_F(Menus, AnAltReleasedInAnotherWindowThanItsPressLeavesTheMenuAlone) {
    // Alt+F4 on a dialog: the desktop takes F4 and closes the dialog, and the Alt's release
    // comes to the main window.
    WindowId dialog = createWindow("Other", "Other", 100, 100);
    showWindow(dialog, true);
    headlessKeyDown(KEY_ALT, 0, dialog);
    headlessKeyUp(KEY_ALT, 0, window);
    pump();
    EXPECT_FALSE(menuActive(window));
    // Pressed and released in the main window, it still hands the menu the keyboard.
    headlessKeyDown(KEY_ALT, 0, window);
    headlessKeyUp(KEY_ALT, 0, window);
    pump();
    EXPECT_TRUE(menuActive(window));
}

TEST_F(Menus, TextTypedWhileTheMenuHasTheKeyboardIsTheMenus) {
    // A real keyboard sends the letter that picks an item twice: as a key and as typed text.
    headlessKey(KEY_F10, 0, window);
    pump();
    ASSERT_TRUE(menuActive(window));
    // Sends typed text alone, with no key before it, so the menu must swallow the character
    // itself.
    headlessType("p", window);
    pump();
    EXPECT_TRUE(characters.empty());
    // One Escape is enough, as F10 opened no pop-up and the typed "p" did not either.
    headlessKey(KEY_ESCAPE, 0, window);
    pump();
    headlessType("p", window);
    pump();
    EXPECT_EQ(characters, std::vector<int>{'p'});
}

TEST_F(Menus, TheLetterThatPicksAnItemIsNotTypedIntoTheWindow) {
    Menu menu;
    ASSERT_TRUE(parseMenu("popup \"&File\"\nitem 1 \"&Quit\"\nend\n", menu));
    // Takes the place of the menu that SetUp attached.
    setWindowMenu(window, menu);
    // A real keyboard sends the picking letter as a key and then as typed text.
    headlessKey(KEY_F10, 0, window);
    headlessKey('F', 0, window);
    headlessKey('Q', 0, window);
    // This is queued before anything is pumped. By the time it is reached, the Q key has already
    // chosen the item and closed the menu, so checking for an open menu would not be enough to
    // keep the character out of the window.
    headlessType("q", window);
    pump();
    EXPECT_EQ(commands, std::vector<int>{1});
    EXPECT_TRUE(characters.empty());
    // Only one character is held back; the next "q" is ordinary typing.
    headlessType("q", window);
    pump();
    EXPECT_EQ(characters, std::vector<int>{'q'});
}

TEST_F(Menus, AcceleratorsSendTheirCommandsAtOnce) {
    headlessKey(KEY_F1, 0, window);
    headlessKey(KEY_F2, 0, window);
    headlessKey(KEY_F2, MOD_SHIFT, window); // not in the table
    pump();
    EXPECT_EQ(commands, (std::vector<int>{40006, 40007}));
    commands.clear();
    // Greying the item also stops its accelerator, although the key never opens the menu.
    enableMenuItem(window, 40007, false);
    headlessKey(KEY_F2, 0, window);
    pump();
    EXPECT_TRUE(commands.empty());
}

TEST_F(Menus, ChoosingByTheAutomationWalksTheMenu) {
    EXPECT_TRUE(headlessChooseMenuItem(window, 40013));
    pump();
    EXPECT_EQ(commands, std::vector<int>{40013});
    commands.clear();
    enableMenuItem(window, 40013, false);
    // True means that the item was found, not that it was chosen: a greyed one still gives true
    // but sends no command. Only an id the menu lacks gives false.
    EXPECT_TRUE(headlessChooseMenuItem(window, 40013));
    pump();
    EXPECT_TRUE(commands.empty());
    EXPECT_FALSE(menuActive(window));
    EXPECT_FALSE(headlessChooseMenuItem(window, 12345));
}

TEST_F(Menus, ALongPopupOpensAsItsOwnWindowInsideTheWorkArea) {
    appendMenuItem(window, -1, 1018, "Web");
    for (int i = 0; i < 25; ++i)
        appendMenuItem(window, 0, 41000 + i, "Another puzzle");
    // The pop-up now has 28 items, and 28 rows of 17 pixels make 476, more than the client's 396.
    // Hung below a bar at about y = 400 it would reach past 876, so it has to be fitted into the
    // work area.
    moveWindow(window, 0, 400);
    headlessClick(window, barPoint(0));
    pump();
    WindowId popup = newestWindow();
    Rect r = windowRect(popup);
    EXPECT_GT(r.bottom - r.top, 396);
    EXPECT_LE(r.bottom, workArea().bottom);
    EXPECT_GE(r.top, workArea().top);
    // An item straight on the bar is chosen by its click.
    headlessClick(window, barPoint(0));
    // The click before this one falls on the bar item whose pop-up is open and closes it. Index 2
    // is "Web", after the two pop-ups.
    headlessClick(window, barPoint(2));
    pump();
    EXPECT_EQ(commands, std::vector<int>{1018});
}

TEST_F(Menus, MessageBoxIsModalOverItsOwnerAndRecorded) {
    // Filled in by the step while the box is up and checked once messageBox has returned.
    bool ownerDisabled = false;
    std::string caption, text;
    Steps steps({[&] {
        ownerDisabled = !windowEnabled(window);
        caption = headlessMessageBoxCaption();
        text = headlessMessageBoxText();
        headlessKey(KEY_ENTER);
        return true;
    }});
    int result = messageBox(
        window, "It's a Little Early for that.\n\nYou get one clue for\nevery 10 valid clicks.",
        "Try Harder First", BOX_WARNING | BOX_TOPMOST);
    EXPECT_EQ(result, COMMAND_OK);
    EXPECT_TRUE(ownerDisabled);
    // The owner has to get its input back, or the main window would stay dead after the first box.
    EXPECT_TRUE(windowEnabled(window));
    EXPECT_EQ(caption, "Try Harder First");
    EXPECT_EQ(text,
              "It's a Little Early for that.\n\nYou get one clue for\nevery 10 valid clicks.");
    ASSERT_EQ(headlessEvents().size(), 1u);
    EXPECT_EQ(headlessEvents()[0].kind, "messagebox");
    EXPECT_EQ(headlessEvents()[0].name, "Try Harder First");
    EXPECT_EQ(headlessEvents()[0].text, text);
}

TEST_F(Menus, MessageBoxWithoutOwnerAndOverADialog) {
    // A box opened from inside a dialog's procedure sits over that dialog.
    static int boxes = 0;
    // Being static, the counter can be used in the procedure without a capture, but it also
    // outlives the test, so it is set back for a repeated run.
    boxes = 0;
    WindowProc proc = [](WindowId d, const Message& m) {
        if (m.kind == MessageKind::Command && m.id == 2023) {
            // Runs a message loop of its own inside the dialog's procedure. The count goes up only
            // after the box is gone, so a 1 in the last step shows that the call came back.
            messageBox(d, "Nested", "Box", 0);
            ++boxes;
        }
        if (m.kind == MessageKind::Command && m.id == COMMAND_CANCEL) endDialog(d, 0);
        return 0;
    };
    DialogTemplate t;
    ASSERT_TRUE(parseDialogTemplate(
        "dialog 186 87 \"Puzzle\"\nbutton 2023 110 65 69 14 \"Show Next Clue\"\n", t));
    t.name = "IDD_PUZZLE";
    bool dialogDisabled = false;
    WindowId puzzle = 0;
    Steps steps({
        [&] {
            puzzle = activeDialog();
            return headlessPress(2023);
        },
        [&] {
            // The box may not be up yet, so the step reports itself as not done.
            if (!headlessDialog(MESSAGE_BOX_TEMPLATE)) return false;
            dialogDisabled = !windowEnabled(puzzle);
            return headlessDismissMessageBox();
        },
        [] {
            EXPECT_EQ(boxes, 1);
            // With the box gone, the dialog below is the active one again and gets the Escape.
            EXPECT_TRUE(headlessDialog("IDD_PUZZLE"));
            headlessKey(KEY_ESCAPE);
            return true;
        },
    });
    runDialog(t, 0, proc);
    EXPECT_TRUE(dialogDisabled);
    EXPECT_TRUE(steps.done());
}

TEST_F(Menus, MessageBoxWithoutOwnerClosesByItsCloseBox) {
    Steps steps({[] {
        headlessCloseBox(activeDialog());
        return true;
    }});
    // The close box gives the same answer as the OK button.
    EXPECT_EQ(messageBox(0, "No owner", "Alone", 0), COMMAND_OK);
    EXPECT_TRUE(steps.done());
}

} // namespace
