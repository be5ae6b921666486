// Dialog controls under the keyboard and the mouse, as the game's dialogs use them.
#include "toolkit_fixture.h"

namespace {

// The player dialog's shape: a default button, a welcome list, a name box and a label.
const char* PLAYERS = R"(dialog 279 247 "Players"
button 1001 7 219 265 25 default "Enter"
listbox 1002 7 59 265 141 border vscroll
combobox 1000 147 202 122 82 noscroll
static -1 9 204 134 8 "Enter new player name or change players:"
)";

// A form with edit fields and a plain button between them.
const char* FORM = R"(dialog 186 135 "Form"
edit 1008 7 7 172 14 border autoscroll
edit 1009 7 29 172 14 border autoscroll
button 1005 7 51 60 14 disabled "Off"
button 1006 70 51 60 14 "Other"
listbox 1010 7 70 172 40 border vscroll notify tabstop
button 1 67 117 50 14 default "OK"
)";

// One Command message as the dialog procedure saw it. The defaulted comparison lets whole vectors
// of notes be checked with EXPECT_EQ, so the order and the number of messages count as well as
// their values.
struct Note {
    int id, code;
    bool operator==(const Note&) const = default;
};
// Shared by the procedures, which append, and the tests, which read. It is emptied at the start of
// a run and not between steps, so a later step sees what all the earlier ones caused.
std::vector<Note> notes;
int lastResult = -1;

// Answers 1 to InitDialog and 0 to everything else, commands included. Ending the dialog on
// COMMAND_CANCEL is what lets runDialog return, so any procedure used in its place must forward
// that command here or end the dialog itself.
int recordingProc(WindowId dialog, const Message& m) {
    if (m.kind == MessageKind::InitDialog) return 1;
    if (m.kind == MessageKind::Command) {
        // Noted before the dialog is ended, so the cancel itself is also in the list once the run
        // is over.
        notes.push_back({m.id, m.code});
        if (m.id == COMMAND_CANCEL) endDialog(dialog, 0);
    }
    return 0;
}

// A template that does not parse fails the test but does not stop it: EXPECT_TRUE goes on, and the
// template is returned in whatever state the parser left it.
DialogTemplate make(const char* text, const char* name) {
    DialogTemplate t;
    EXPECT_TRUE(parseDialogTemplate(text, t));
    t.name = name;
    return t;
}

// Runs the dialog with the steps; the dialog is ended by Esc after the last one.
void run(const char* text, std::vector<std::function<bool()>> steps,
         WindowProc proc = recordingProc) {
    notes.clear();
    // The Esc step comes after the caller's steps, so its COMMAND_CANCEL note is not there yet
    // when they check the notes. A test that looks at them after run() has returned finds it at
    // the end and has to leave it out, as commandsBut does.
    steps.push_back([] {
        headlessKey(KEY_ESCAPE);
        return true;
    });
    Steps s(std::move(steps));
    // Blocks until the dialog has ended, which is why the steps are set up first, and why tests
    // can let their steps capture locals by reference and read them afterwards.
    lastResult = runDialog(make(text, "T"), 0, proc);
    EXPECT_TRUE(s.done());
}

WindowId dlg() {
    return activeDialog();
}

// The notes in their order of arrival, without those of one id; used to drop the cancel that run()
// itself causes.
std::vector<Note> commandsBut(int ignored) {
    std::vector<Note> out;
    for (const Note& n : notes)
        if (n.id != ignored) out.push_back(n);
    return out;
}

// A dialog unit is 6/4 pixel across and 13/8 pixel down, with the fraction cut off: 279 units make
// 418 pixels, 247 make 401. Sizes are converted by themselves and not as a difference of converted
// edges. The button is 265 * 6 / 4 = 397 wide, while its edges converted singly, 408 and 10, would
// give 398.
TEST_F(Toolkit, DialogUnitsPlaceControls) {
    run(PLAYERS, {[] {
            WindowId d = dlg();
            EXPECT_EQ(windowSurface(d).width, 279 * 6 / 4);
            EXPECT_EQ(windowSurface(d).height, 247 * 13 / 8);
            Rect b = controlRect(d, 1001);
            EXPECT_EQ(b.left, 7 * 6 / 4);
            EXPECT_EQ(b.top, 219 * 13 / 8);
            EXPECT_EQ(b.right - b.left, 265 * 6 / 4);
            EXPECT_EQ(b.bottom - b.top, 25 * 13 / 8);
            Rect list = controlRect(d, 1002);
            EXPECT_EQ(list.top, 59 * 13 / 8);
            EXPECT_EQ(list.bottom - list.top, 141 * 13 / 8);
            return true;
        }});
}

TEST_F(Toolkit, TabCyclesEnabledControlsAndShiftTabGoesBack) {
    std::vector<int> order;
    run(FORM, {
                  [&] {
                      // Read before the keys are sent, so the first entry is the initial focus.
                      // What the keys did is read in the next step, the pattern these tests follow
                      // for simulated input.
                      order.push_back(focusedControl(dlg()));
                      for (int i = 0; i < 5; ++i)
                          headlessKey(KEY_TAB);
                      return true;
                  },
                  [&] {
                      order.push_back(focusedControl(dlg()));
                      headlessKey(KEY_TAB, MOD_SHIFT);
                      return true;
                  },
                  [&] {
                      order.push_back(focusedControl(dlg()));
                      return true;
                  },
              });
    // 1008 -> 1009 -> (1005 is disabled) 1006 -> 1010 -> 1 -> 1008; back to 1.
    EXPECT_EQ(order, (std::vector<int>{1008, 1008, 1}));
}

// With the focus in an edit field, Enter goes to the default button, 1; with the focus on a plain
// button, that button is pressed instead. The expected code is 0 in both cases.
TEST_F(Toolkit, EnterPressesTheDefaultButtonOrTheFocusedOne) {
    struct Case {
        int focus;
        bool disableDefault;
        std::vector<Note> expected;
    };
    const Case cases[] = {
        {1008, false, {{1, 0}}},
        {1006, false, {{1006, 0}}},
        {1008, true, {}}, // a disabled default button is not pressed
    };
    for (const Case& c : cases) {
        run(FORM, {[&] {
                setControlFocus(dlg(), c.focus);
                // Done after the focus is set and before Enter, so the key meets a dialog whose
                // default button is already disabled while the focus is still in the edit field.
                if (c.disableDefault) enableControl(dlg(), 1, false);
                headlessKey(KEY_ENTER);
                return true;
            }});
        EXPECT_EQ(commandsBut(COMMAND_CANCEL), c.expected) << c.focus;
    }
}

// Does not use run(), whose added Esc would end the dialog even if the way under test did not.
// Here the single step has to close it, so the notes are cleared by hand and exactly one cancel is
// expected.
TEST_F(Toolkit, EscAltF4AndTheCloseBoxSendCancel) {
    for (int way = 0; way < 3; ++way) {
        notes.clear();
        Steps s({[way] {
            if (way == 0) headlessKey(KEY_ESCAPE);
            if (way == 1) headlessKey(KEY_F4, MOD_ALT);
            if (way == 2) headlessCloseBox(dlg());
            return true;
        }});
        // The 0 is the result recordingProc hands to endDialog when the cancel arrives.
        EXPECT_EQ(runDialog(make(FORM, "T"), 0, recordingProc), 0);
        EXPECT_EQ(notes, (std::vector<Note>{{COMMAND_CANCEL, 0}})) << way;
    }
}

TEST_F(Toolkit, AButtonClicksOnReleaseInsideOnly) {
    run(FORM,
        {
            [] {
                Rect r = controlRect(dlg(), 1006);
                headlessMouseDown(dlg(), {r.left + 5, r.top + 5});
                // The button is held while the pointer leaves it, 30 pixels past its right edge,
                // so press and release belong to different places.
                headlessMouseMove(dlg(), {r.right + 30, r.top + 5});
                headlessMouseUp(dlg(), {r.right + 30, r.top + 5}); // released outside: nothing
                return true;
            },
            [] {
                EXPECT_TRUE(notes.empty());
                headlessPress(1005); // disabled: nothing
                return true;
            },
            [] {
                EXPECT_TRUE(notes.empty());
                headlessPress(1006);
                return true;
            },
            [] {
                // Nothing cleared the notes in between, so a single entry shows that the release
                // outside and the press on the disabled button stayed silent to the end.
                EXPECT_EQ(notes, (std::vector<Note>{{1006, NOTIFY_CLICKED}}));
                EXPECT_EQ(focusedControl(dlg()), 1006);
                return true;
            },
        });
}

// The text goes to 1008 without setting the focus, as that field has it from the start. Home and
// Delete leave "ello World", End and Backspace "ello Worl". Left puts the caret before the last
// "l", and two Shift+Left extend the selection back over two letters, which "X" then replaces.
TEST_F(Toolkit, EditFieldTypesDeletesAndMovesTheCaret) {
    run(FORM, {
                  [] {
                      headlessType("Hello World");
                      headlessKey(KEY_HOME);
                      headlessKey(KEY_DELETE);
                      headlessKey(KEY_END);
                      headlessKey(KEY_BACKSPACE);
                      headlessKey(KEY_LEFT);
                      headlessKey(KEY_LEFT, MOD_SHIFT);
                      headlessKey(KEY_LEFT, MOD_SHIFT);
                      headlessType("X");
                      return true;
                  },
                  [] {
                      EXPECT_EQ(controlText(dlg(), 1008),
                                "ello WXl"); // "or" was selected and replaced
                      // Room for four characters and the terminating zero. The call returns the
                      // number of characters copied, 4, while controlTextLength still reports all
                      // 8.
                      char buffer[5];
                      EXPECT_EQ(readControlText(dlg(), 1008, buffer, 5), 4);
                      EXPECT_STREQ(buffer, "ello");
                      EXPECT_EQ(controlTextLength(dlg(), 1008), 8);
                      return true;
                  },
              });
}

TEST_F(Toolkit, EditFieldPastesTheClipboardsFirstLine) {
    // The clipboard text is UTF-8, where the accented letter takes two bytes, c3 a9; the field
    // holds it as the single byte e9. The space behind the escape also matters to the compiler: a
    // hex digit there would be read as part of the escape.
    setHeadlessClipboard("caf\xc3\xa9 ok\nsecond line");
    run(FORM, {
                  [] {
                      // The brackets around the paste show where it lands: at the caret, with the
                      // caret behind it afterwards. They would also enclose anything kept of the
                      // second line.
                      headlessType("<");
                      headlessKey('V', MOD_CONTROL);
                      headlessType(">");
                      return true;
                  },
                  [] {
                      EXPECT_EQ(controlText(dlg(), 1008), "<caf\xe9 ok>");
                      return true;
                  },
              });
}

TEST_F(Toolkit, EditFieldScrollsSidewaysAndKeepsEveryCharacter) {
    // The field is 172 * 6 / 4 = 258 pixels wide, which leaves about 2 pixels for each of 120
    // letters. They cannot all be in view, so the text has to scroll, and the full string must
    // still be held.
    const std::string longText(120, 'w');
    run(FORM, {
                  [&] {
                      headlessType(longText);
                      return true;
                  },
                  [&] {
                      EXPECT_EQ(controlText(dlg(), 1008), longText);
                      return true;
                  },
              });
}

TEST_F(Toolkit, TabIntoAnEditFieldSelectsItsText) {
    run(FORM, {
                  [] {
                      // Set while the focus is still in 1008. If Tab moved the focus without
                      // selecting, the old letters would remain beside the typed ones.
                      setControlText(dlg(), 1009, "old");
                      headlessKey(KEY_TAB);
                      headlessType("new");
                      return true;
                  },
                  [] {
                      EXPECT_EQ(controlText(dlg(), 1009), "new");
                      return true;
                  },
              });
}

TEST_F(Toolkit, ComboEditFieldThatDoesNotScrollStopsAtItsWidth) {
    run(PLAYERS, {
                     [] {
                         setControlFocus(dlg(), 1000);
                         headlessType(std::string(60, 'M'));
                         return true;
                     },
                     [] {
                         std::string typed = controlText(dlg(), 1000);
                         // Bounds and not an exact count, because how many letters fit depends on
                         // their width in the font. The upper bound proves that some were refused.
                         EXPECT_GT(typed.size(), 5u);
                         EXPECT_LT(typed.size(), 60u);
                         // Every accepted character told the dialog, and nothing else did.
                         EXPECT_EQ(notes.size(), typed.size());
                         for (const Note& n : notes)
                             EXPECT_EQ(n, (Note{1000, NOTIFY_EDIT_CHANGED}));
                         return true;
                     },
                 });
}

TEST_F(Toolkit, ComboListPicksByMouseAndKeyboardAndTellsTheDialog) {
    run(PLAYERS, {
                     [] {
                         WindowId d = dlg();
                         listAdd(d, 1000, "Anna");
                         listAdd(d, 1000, "Bob");
                         // listAdd returns the index of the new line, counted from 0, so the third
                         // name gives 2.
                         EXPECT_EQ(listAdd(d, 1000, "Cleo"), 2);
                         listSelect(d, 1000, 0);
                         EXPECT_EQ(controlText(d, 1000), "Anna");
                         EXPECT_TRUE(notes.empty()); // selecting from code tells nothing
                         Rect r = controlRect(d, 1000);
                         // Six pixels in from the right edge is where the combo box has its drop
                         // button; the click opens the list.
                         headlessClick(d, {r.right - 6, r.top + 6});
                         return true;
                     },
                     [] {
                         WindowId d = dlg();
                         EXPECT_TRUE(comboDropped(d, 1000));
                         // The drop list is the newest window; its second line is Bob.
                         WindowId drop = 0;
                         // Relies on newer windows having higher ids: the scan covers the 19 ids
                         // after the dialog's and keeps the last that exists. Zero means that no
                         // list was opened.
                         for (WindowId id = d + 1; id < d + 20; ++id)
                             if (windowExists(id)) drop = id;
                         EXPECT_NE(drop, 0);
                         // Relative to the drop list's own corner: 1 pixel of border, one line of
                         // 13, then 5 into the next. (19 - 1) / 13 = 1, the index of Bob.
                         headlessClick(drop, {10, 1 + 13 + 5});
                         return true;
                     },
                     [] {
                         WindowId d = dlg();
                         EXPECT_FALSE(comboDropped(d, 1000));
                         EXPECT_EQ(listSelection(d, 1000), 1);
                         EXPECT_EQ(controlText(d, 1000), "Bob");
                         // With the list closed, Down still moves the choice on by one, from index
                         // 1 to 2.
                         headlessKey(KEY_DOWN);
                         return true;
                     },
                     [] {
                         WindowId d = dlg();
                         EXPECT_EQ(controlText(d, 1000), "Cleo");
                         // One note for the mouse and one for the key. Dropping the list and
                         // picking "Anna" from code added none, or the vectors would differ.
                         EXPECT_EQ(notes, (std::vector<Note>{{1000, NOTIFY_SELECTION_CHANGED},
                                                             {1000, NOTIFY_SELECTION_CHANGED}}));
                         headlessType("x");
                         return true;
                     },
                     [] {
                         WindowId d = dlg();
                         // Typing replaces the picked text, and the list forgets its pick.
                         EXPECT_EQ(controlText(d, 1000), "x");
                         EXPECT_EQ(listSelection(d, 1000), -1);
                         // Emptying the list also clears the edit part, even though its text was
                         // typed and not picked.
                         listReset(d, 1000);
                         EXPECT_EQ(listCount(d, 1000), 0);
                         EXPECT_EQ(controlText(d, 1000), "");
                         return true;
                     },
                 });
}

// Follows one list through a chain of positions, each step starting where the last one left it:
// the wheel takes the top line from 0 to 3, the arrow back to 2, End to the last page, and a long
// turn of the wheel back to 0.
TEST_F(Toolkit, ListBoxScrollsByWheelArrowsAndKeys) {
    run(PLAYERS,
        {
            [] {
                WindowId d = dlg();
                for (int i = 0; i < 40; ++i)
                    listAdd(d, 1002, "line " + std::to_string(i));
                Rect r = controlRect(d, 1002);
                // A negative count scrolls down, and one notch is three lines, hence the top line
                // of 3 in the next step.
                headlessWheel(d, {r.left + 20, r.top + 20}, -1);
                return true;
            },
            [] {
                WindowId d = dlg();
                EXPECT_EQ(listTopLine(d, 1002), 3);
                Rect r = controlRect(d, 1002);
                // The scroll bar's up arrow, at the top of its right edge.
                headlessClick(d, {r.right - 8, r.top + 6});
                return true;
            },
            [] {
                WindowId d = dlg();
                EXPECT_EQ(listTopLine(d, 1002), 2);
                Rect r = controlRect(d, 1002);
                headlessClick(d, {r.left + 20, r.top + 2 + 13 * 1 + 4}); // the second line shown
                return true;
            },
            [] {
                WindowId d = dlg();
                EXPECT_EQ(listSelection(d, 1002), 3);
                // This list is no tab stop, yet a click gives it the focus; the End key below
                // depends on that to reach it.
                EXPECT_EQ(focusedControl(d), 1002);
                headlessKey(KEY_END);
                return true;
            },
            [] {
                WindowId d = dlg();
                EXPECT_EQ(listSelection(d, 1002), 39);
                // Only whole lines count: the list is 229 pixels high, 4 go to the borders, and
                // 225 / 13 gives 17. With the last line selected, the top line is therefore 40 -
                // 17 = 23.
                int visible = (controlRect(d, 1002).bottom - controlRect(d, 1002).top - 4) / 13;
                EXPECT_EQ(listTopLine(d, 1002), 40 - visible);
                headlessWheel(d, {controlRect(d, 1002).left + 5, controlRect(d, 1002).top + 5},
                              100);
                return true;
            },
            [] {
                EXPECT_EQ(listTopLine(dlg(), 1002), 0);
                // This list was not made to notify: nothing was told.
                EXPECT_TRUE(notes.empty());
                listReset(dlg(), 1002);
                EXPECT_EQ(listCount(dlg(), 1002), 0);
                EXPECT_EQ(listSelection(dlg(), 1002), -1);
                return true;
            },
        });
}

TEST_F(Toolkit, NotifyingListBoxTellsOfClicksAndKeys) {
    run(FORM, {
                  [] {
                      for (int i = 0; i < 10; ++i)
                          listAdd(dlg(), 1010, "entry " + std::to_string(i));
                      Rect r = controlRect(dlg(), 1010);
                      // Six pixels down is inside the first line, so the click selects index 0 and
                      // Down moves to 1. Unlike the list in the player dialog, this one has
                      // "notify" in its template, so both changes are told.
                      headlessClick(dlg(), {r.left + 10, r.top + 6});
                      headlessKey(KEY_DOWN);
                      return true;
                  },
                  [] {
                      EXPECT_EQ(listSelection(dlg(), 1010), 1);
                      EXPECT_EQ(notes, (std::vector<Note>{{1010, NOTIFY_SELECTION_CHANGED},
                                                          {1010, NOTIFY_SELECTION_CHANGED}}));
                      return true;
                  },
              });
}

TEST_F(Toolkit, DisablingTheFocusedControlMovesTheFocusOn) {
    run(FORM, {[] {
            setControlFocus(dlg(), 1006);
            // The focus is checked in this same step, so it must have moved by the time the call
            // returns. Where it goes is left open; it just may not stay on a disabled control.
            enableControl(dlg(), 1006, false);
            EXPECT_FALSE(controlEnabled(dlg(), 1006));
            EXPECT_NE(focusedControl(dlg()), 1006);
            enableControl(dlg(), 1006, true);
            EXPECT_TRUE(controlEnabled(dlg(), 1006));
            setControlText(dlg(), 1006, "Relabelled");
            EXPECT_EQ(controlText(dlg(), 1006), "Relabelled");
            return true;
        }});
}

// Supplies colours and paints a banner, and answers 1 to say that it has dealt with the message.
// Everything else goes to recordingProc, without which the final Esc would not end the dialog.
int greyProc(WindowId dialog, const Message& m) {
    if (m.kind == MessageKind::ControlColour) {
        m.colours->brush = rgb(192, 192, 192);
        // One shade away from the brush, so that a test can tell from a pixel which of the two
        // colours was used.
        m.colours->textBackground = rgb(191, 191, 191);
        return 1;
    }
    if (m.kind == MessageKind::Paint) {
        // The surface from beginPaint is drawn on before the matching endPaint, and the two have
        // to stay paired around the drawing.
        Surface& s = beginPaint(dialog);
        fillRect(s, {0, 0, 10, 10}, rgb(255, 0, 0)); // a banner of the dialog's own
        endPaint(dialog);
        return 1;
    }
    return recordingProc(dialog, m);
}

TEST_F(Toolkit, DialogsAskTheirProcedureForColoursAndPaintTheirOwnPictures) {
    run(PLAYERS, {[] {
            WindowId d = dlg();
            const Surface* px = windowPixels(d);
            // (5, 5) lies in the 10 by 10 banner. (200, 50) lies outside it and above the list
            // box, which starts at y = 95, so it shows the bare dialog background.
            EXPECT_EQ(pixelAt(*px, 5, 5), rgb(255, 0, 0));
            EXPECT_EQ(pixelAt(*px, 200, 50), rgb(192, 192, 192));
            // The label's letters stand on the text background; the rest of it on the brush.
            Rect label{9 * 6 / 4, 204 * 13 / 8, (9 + 134) * 6 / 4, (204 + 8) * 13 / 8};
            bool sawTextBackground = false;
            // Searches the label's top row, x from 13 up to 213 at y = 331. One pixel of the text
            // background is enough, since the rest of the row may be letters or brush.
            for (int x = label.left; x < label.right; ++x)
                if (pixelAt(*px, x, label.top) == rgb(191, 191, 191)) sawTextBackground = true;
            EXPECT_TRUE(sawTextBackground);
            return true;
        }},
        greyProc);
}

} // namespace

namespace {

// Disables the first button while the dialog is being set up, before the initial focus is read, so
// the choice of focus has to take it into account.
int disablingProc(WindowId dialog, const Message& m) {
    if (m.kind == MessageKind::InitDialog) {
        enableControl(dialog, 1001, false);
        return 1;
    }
    return recordingProc(dialog, m);
}

TEST_F(Toolkit, InitialFocusGoesToTheFirstEnabledControlInTabOrder) {
    // Filled in by the steps and compared after both runs. They start at 0, which is neither of
    // the expected ids, so a step that did not run would fail the test.
    int withButton = 0, withoutButton = 0;
    run(PLAYERS, {[&] {
            withButton = focusedControl(dlg());
            return true;
        }});
    run(PLAYERS, {[&] {
            withoutButton = focusedControl(dlg());
            return true;
        }},
        disablingProc);
    EXPECT_EQ(withButton, 1001);
    EXPECT_EQ(withoutButton, 1000); // the list box is no tab stop: the name box
}

} // namespace

namespace {

TEST_F(Toolkit, ALongComboListScrollsToReachEveryName) {
    // Kept outside the steps because one step finds the window and a later one clicks in it.
    WindowId drop = 0;
    // The highest existing id among the 19 after the given one, or 0 if there is none. Gaps are
    // passed over, so windows closed in between do not end the search.
    auto newest = [](WindowId after) {
        WindowId found = 0;
        for (WindowId id = after + 1; id < after + 20; ++id)
            if (windowExists(id)) found = id;
        return found;
    };
    run(PLAYERS, {
                     [&] {
                         for (int i = 0; i < 30; ++i)
                             listAdd(dlg(), 1000, "Player " + std::to_string(i));
                         Rect r = controlRect(dlg(), 1000);
                         headlessClick(dlg(), {r.right - 6, r.top + 6});
                         return true;
                     },
                     [&] {
                         drop = newest(dlg());
                         EXPECT_NE(drop, 0);
                         // Only the size is needed: clicks are given relative to the list's own
                         // corner, not to where the window stands.
                         Rect bounds = windowRect(drop);
                         int width = bounds.right - bounds.left,
                             height = bounds.bottom - bounds.top;
                         // The scroll bar's down arrow, at the bottom of the list's right edge,
                         // twice.
                         headlessClick(drop, {width - 8, height - 8});
                         headlessClick(drop, {width - 8, height - 8});
                         return true;
                     },
                     [&] {
                         // Asked by the combo box's id, listTopLine tells of its drop list. Two
                         // clicks on the arrow at one line each make 2.
                         EXPECT_EQ(listTopLine(dlg(), 1000), 2);
                         headlessClick(drop, {10, 1 + 5}); // the top line shown is now Player 2
                         return true;
                     },
                     [&] {
                         EXPECT_EQ(controlText(dlg(), 1000), "Player 2");
                         EXPECT_FALSE(comboDropped(dlg(), 1000));
                         return true;
                     },
                 });
}

} // namespace

namespace {

TEST_F(Toolkit, DraggingSelectsTextInAnEditAndTheThumbScrollsAList) {
    run(FORM, {
                  [] {
                      WindowId d = dlg();
                      setControlText(d, 1008, "abcdef");
                      for (int i = 0; i < 30; ++i)
                          listAdd(d, 1010, "entry " + std::to_string(i));
                      Rect e = controlRect(d, 1008);
                      int y = (e.top + e.bottom) / 2;
                      // The drag runs from near the left edge to near the right, well past the end
                      // of the six letters, so it covers them all and the "Z" replaces the whole
                      // text.
                      headlessMouseDown(d, {e.left + 3, y});
                      headlessMouseMove(d, {e.right - 3, y});
                      headlessMouseUp(d, {e.right - 3, y});
                      headlessType("Z");
                      return true;
                  },
                  [] {
                      WindowId d = dlg();
                      EXPECT_EQ(controlText(d, 1008), "Z");
                      // Drag the list's thumb from the top of its track to the bottom.
                      Rect l = controlRect(d, 1010);
                      // Two pixels of border, then half of a scroll bar 16 pixels wide: the middle
                      // of the bar.
                      int x = l.right - 2 - 8;
                      // Below the border of 2 and the up arrow of 16, then 2 more into the thumb,
                      // which is at the top of its track because the list has not been scrolled
                      // yet.
                      headlessMouseDown(d, {x, l.top + 2 + 16 + 2});
                      // Forty pixels below the list, so the thumb has to keep following outside
                      // the control and stop at the end of its track.
                      headlessMouseMove(d, {x, l.bottom + 40});
                      headlessMouseUp(d, {x, l.bottom + 40});
                      return true;
                  },
                  [] {
                      WindowId d = dlg();
                      int visible =
                          (controlRect(d, 1010).bottom - controlRect(d, 1010).top - 4) / 13;
                      // The list is 65 pixels high, which leaves (65 - 4) / 13 = 4 lines and a
                      // last top line of 26. The loop below looks for the list's id instead of
                      // expecting no notes at all, as the edit field may have reported its own
                      // change.
                      EXPECT_EQ(listTopLine(d, 1010), 30 - visible);
                      // Scrolling is not choosing: the list told nothing.
                      for (const Note& n : notes)
                          EXPECT_NE(n.id, 1010);
                      return true;
                  },
              });
}

} // namespace
