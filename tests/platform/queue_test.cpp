// The message queue's order, window life and the desktop services.
#include "toolkit_fixture.h"

#include "platform/cursor.h"
#include "platform/web_page.h"

namespace {

// The messages the procedures saw, in order, with marks that some tests add themselves. It is
// shared by the whole file, so it has to be cleared before each stretch that is compared.
std::vector<std::string> journal;

// Turns a message into a short text such as "W:command7/0": who received it, its kind, then its id
// and code where they matter. Kinds not listed give an empty text, which the procedures leave out
// of the journal. Adding a kind here therefore changes what the exact comparisons below expect.
std::string describe(const char* who, const Message& m) {
    std::string s = who;
    switch (m.kind) {
    case MessageKind::Destroy:
        return s + ":destroy";
    case MessageKind::Close:
        return s + ":close";
    case MessageKind::Paint:
        return s + ":paint";
    case MessageKind::Erase:
        return s + ":erase";
    case MessageKind::Timer:
        return s + ":timer" + std::to_string(m.id);
    case MessageKind::Command:
        return s + ":command" + std::to_string(m.id) + "/" + std::to_string(m.code);
    case MessageKind::KeyDown:
        return s + ":keydown" + std::to_string(m.code);
    case MessageKind::KeyUp:
        return s + ":keyup" + std::to_string(m.code);
    case MessageKind::Char:
        return s + ":char" + std::to_string(static_cast<int>(m.character));
    case MessageKind::MouseDown:
        return s + ":down" + std::to_string(m.code);
    case MessageKind::MouseUp:
        return s + ":up" + std::to_string(m.code);
    case MessageKind::Minimise:
        return s + ":minimise" + std::to_string(m.code);
    case MessageKind::Activate:
        return s + ":activate";
    case MessageKind::InitDialog:
        return s + ":init";
    default:
        return {};
    }
}

int ownerProc(WindowId window, const Message& m) {
    std::string d = describe("W", m);
    // Written down before the message is handled, so anything sent from inside the handling comes
    // after it: beginPaint's erase follows its paint.
    if (!d.empty()) journal.push_back(d);
    if (m.kind == MessageKind::Paint) {
        beginPaint(window);
        endPaint(window);
        return 0;
    }
    return defaultWindowProc(window, m);
}

// A window whose first paint is already over and forgotten, so that the journal holds only what
// the test itself causes.
WindowId shownWindow() {
    WindowId w = createWindow("Test Class", "Test", 200, 100);
    setWindowProc(w, ownerProc);
    showWindow(w, true);
    pumpUntilIdle();
    journal.clear();
    return w;
}

// Runs the queue dry and returns the whole journal, not only what this call added. Tests that
// drain more than once clear the journal in between, unless it is still empty.
std::vector<std::string> drain() {
    std::vector<std::string> kinds;
    Message m;
    while (peekMessage(m)) {
        // A quit belongs to no window, so it is noted here instead of being dispatched, and the
        // loop goes on until nothing waits.
        if (m.kind == MessageKind::Quit) {
            journal.push_back("quit" + std::to_string(m.id));
            continue;
        }
        translateMessage(m);
        dispatchMessage(m);
    }
    return journal;
}

using Journal = std::vector<std::string>;

TEST_F(Toolkit, PostedAndInputComeBeforePaintAndPaintBeforeTimers) {
    WindowId w = shownWindow();
    setTimer(w, 2, 100);
    // Makes the timer due before anything else is asked for, and still it comes last.
    headlessWait(100);
    invalidateWindow(w, false);
    headlessClick(w, {10, 10}, 2);
    // Asked for last but delivered first. The 7 is the message's id and the 0 after it its code,
    // giving "W:command7/0".
    postMessage({w, MessageKind::Command, 7, 0, 0, {}, 0, 0, nullptr});
    // What was posted is already in the queue; input joins it when the loop next looks, and
    // paint and timers come only once both are done.
    Journal got = drain();
    EXPECT_EQ(got, (Journal{"W:command7/0", "W:down2", "W:up2", "W:paint", "W:timer2"}));
}

TEST_F(Toolkit, ATimerFiresOnceWhenDueHoweverLate) {
    WindowId w = shownWindow();
    setTimer(w, 5, 30);
    EXPECT_EQ(drain(), Journal{});
    // One millisecond short of the interval of 30.
    headlessWait(29);
    EXPECT_EQ(drain(), Journal{});
    headlessWait(1000);
    // By now 1029 milliseconds have passed, room for 34 intervals, but the missed ones are not
    // made up: one message comes.
    EXPECT_EQ(drain(), Journal{"W:timer5"});
    // Setting the id again restarts its count with the new interval.
    journal.clear();
    setTimer(w, 5, 200);
    // Five of the old intervals of 30 would fit into these 150, so silence shows that the new one
    // replaced it.
    headlessWait(150);
    EXPECT_EQ(drain(), Journal{});
    EXPECT_EQ(timerInterval(w, 5), 200u);
    killTimer(w, 5);
    headlessWait(500);
    EXPECT_EQ(drain(), Journal{});
}

TEST_F(Toolkit, EraseComesInsidePaintOnlyWhenAsked) {
    WindowId w = shownWindow();
    invalidateWindow(w, false);
    EXPECT_EQ(drain(), Journal{"W:paint"});
    journal.clear();
    invalidateWindow(w, true);
    // The erase is sent by beginPaint, while the paint is being handled, and only because the
    // invalidation asked for it.
    EXPECT_EQ(drain(), (Journal{"W:paint", "W:erase"}));
    EXPECT_FALSE(paintPending(w));
    // The default erase fills the client with the window's background.
    setWindowBackground(w, rgb(1, 2, 3));
    invalidateWindow(w, true);
    drain();
    EXPECT_EQ(pixelAt(windowSurface(w), 50, 50), rgb(1, 2, 3));
}

TEST_F(Toolkit, APaintThatForgetsBeginPaintIsNotAskedAgain) {
    WindowId w = createWindow("Lazy", "Lazy", 10, 10);
    // Answers everything without calling beginPaint, so nothing in the procedure marks the window
    // as painted.
    setWindowProc(w, [](WindowId, const Message&) { return 0; });
    showWindow(w, true);
    Message m;
    ASSERT_TRUE(peekMessage(m));
    EXPECT_EQ(m.kind, MessageKind::Paint);
    dispatchMessage(m);
    // Dispatching the paint must settle it by itself. Otherwise a loop that runs until the queue
    // is empty would get the same paint for ever.
    EXPECT_FALSE(peekMessage(m));
}

TEST_F(Toolkit, HiddenAndMinimisedWindowsAreNotPainted) {
    WindowId w = shownWindow();
    headlessMinimise(w, true);
    invalidateWindow(w, false);
    // The invalidation made while minimised gives no paint.
    EXPECT_EQ(drain(), Journal{"W:minimise1"});
    EXPECT_TRUE(windowMinimised(w));
    journal.clear();
    headlessMinimise(w, false);
    // Restoring asks for a paint with an erase, although the invalidation above wanted none.
    EXPECT_EQ(drain(), (Journal{"W:minimise0", "W:paint", "W:erase"}));
}

TEST_F(Toolkit, KeysBecomeCharactersOnlyForKeysThatStandForOne) {
    WindowId w = shownWindow();
    headlessKey(KEY_ENTER, 0, w);
    headlessKey('J', MOD_CONTROL, w);
    headlessKey(KEY_LEFT, 0, w);
    headlessType("a", w);
    // Enter gives character 13 and Ctrl+J gives 10, J being the tenth letter; the left arrow gives
    // none, and typed text comes as a character without a key. All the strokes were queued before
    // the loop ran, so translateMessage must place each character ahead of the key-up that is
    // already waiting.
    EXPECT_EQ(drain(), (Journal{"W:keydown13", "W:char13", "W:keyup13", "W:keydown74", "W:char10",
                                "W:keyup74", "W:keydown37", "W:keyup37", "W:char97"}));
}

TEST_F(Toolkit, CloseBoxAndAltF4DestroyThroughTheProcedure) {
    for (bool byKeys : {false, true}) {
        journal.clear();
        WindowId w = shownWindow();
        if (byKeys)
            headlessKey(KEY_F4, MOD_ALT, w);
        else
            headlessCloseBox(w);
        Journal got = drain();
        EXPECT_FALSE(windowExists(w));
        ASSERT_FALSE(got.empty());
        // The default procedure answers the close by destroying the window, and nothing may reach
        // the window after that.
        EXPECT_EQ(got.back(), "W:destroy");
        EXPECT_NE(std::find(got.begin(), got.end(), "W:close"), got.end());
    }
}

TEST_F(Toolkit, QuitEndsTheLoopWithItsCode) {
    WindowId w = shownWindow();
    postMessage({w, MessageKind::Command, 1, 0, 0, {}, 0, 0, nullptr});
    // The quit waits behind the command that was posted before it.
    postQuitMessage(3);
    Message m;
    ASSERT_TRUE(peekMessage(m));
    EXPECT_EQ(m.kind, MessageKind::Command);
    ASSERT_TRUE(peekMessage(m));
    EXPECT_EQ(m.kind, MessageKind::Quit);
    // The exit code travels in the message's id.
    EXPECT_EQ(m.id, 3);
    EXPECT_FALSE(peekMessage(m));
}

TEST_F(Toolkit, PeekMessageRunsTheIdleHookOnlyWhenNothingWaits) {
    WindowId w = shownWindow();
    int calls = 0;
    // Queues a key on its first call and nothing later, so the number of calls shows when the
    // queue was found empty.
    setHeadlessIdle([&] {
        if (++calls == 1) headlessKey('X', 0, w);
    });
    Message m;
    ASSERT_TRUE(peekMessage(m)); // the hook's key comes at once
    EXPECT_EQ(m.kind, MessageKind::KeyDown);
    // This is the key's release, which was already waiting, so the hook is not called. The next
    // peek finds nothing, calls it a second time and gives up because it brought nothing.
    ASSERT_TRUE(peekMessage(m));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(peekMessage(m));
    EXPECT_EQ(calls, 2);
    // The hook refers to a local variable, so it must be gone before the test returns.
    setHeadlessIdle(nullptr);
}

TEST_F(Toolkit, WindowsAreFoundByClassAndPlacedInScreenTerms) {
    WindowId w = createWindow("Quorb Class", "Caption", 396, 396);
    EXPECT_EQ(findWindow("Quorb Class"), w);
    EXPECT_EQ(findWindow("Other"), 0);
    // Placing by the outer rectangle with the same size only moves the window.
    Rect r = windowRect(w);
    // The right and bottom edges are the new corner plus the old outer size, so the client must
    // keep its 396 pixels.
    placeWindow(w, {100, 50, 100 + r.right - r.left, 50 + r.bottom - r.top});
    r = windowRect(w);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 50);
    // The outer size is the client plus a border on both sides; the height has the caption as
    // well.
    EXPECT_EQ(r.right - r.left, 396 + 2 * FRAME_BORDER);
    EXPECT_EQ(r.bottom - r.top, 396 + 2 * FRAME_BORDER + FRAME_CAPTION);
    EXPECT_EQ(windowSurface(w).width, 396);
    Point origin = clientToScreen(w, {0, 0});
    EXPECT_EQ(origin.x, 100 + FRAME_BORDER);
    EXPECT_EQ(origin.y, 50 + FRAME_BORDER + FRAME_CAPTION);
    moveWindow(w, 30, 20); // by the frame's corner, as placement counts
    EXPECT_EQ(clientOrigin(w).x, 30 + FRAME_BORDER);
    EXPECT_EQ(clientOrigin(w).y, 20 + FRAME_BORDER + FRAME_CAPTION);
    // Puts the window back where origin was measured, so that the comparisons with it hold again.
    moveWindow(w, 100, 50);
    EXPECT_EQ(screenToClient(w, {origin.x + 5, origin.y + 6}).y, 6);
    // A menu bar grows the window and leaves the client where it was.
    Menu menu;
    ASSERT_TRUE(parseMenu("popup \"&File\"\nitem 1 \"One\"\nend\n", menu));
    setWindowMenu(w, menu);
    EXPECT_EQ(windowSurface(w).height, 396);
    // The pixels for the backend include the bar, while the client surface leaves it out.
    EXPECT_EQ(windowPixels(w)->height, 396 + menuBarHeight(w));
    EXPECT_EQ(clientToScreen(w, {0, 0}).y, origin.y);
    // Placing by an outer rectangle sizes the client to match.
    placeWindow(w, {10, 10, 10 + 300, 10 + 200});
    // Worked backwards from the outer size: 300 loses the two borders, and 200 loses the borders,
    // the caption and now the menu bar too.
    EXPECT_EQ(windowSurface(w).width, 300 - 2 * FRAME_BORDER);
    EXPECT_EQ(windowSurface(w).height, 200 - 2 * FRAME_BORDER - FRAME_CAPTION - menuBarHeight(w));
}

TEST_F(Toolkit, CursorInScreenAndClientTerms) {
    WindowId w = createWindow("C", "C", 100, 100);
    moveWindow(w, 40, 30);
    setCursorClientPos(w, {5, 7});
    Point screen = cursorPos();
    // From the client to the screen: the window's corner, then the border, then the point itself.
    // Downwards the caption comes in between.
    EXPECT_EQ(screen.x, 40 + FRAME_BORDER + 5);
    EXPECT_EQ(screen.y, 30 + FRAME_BORDER + FRAME_CAPTION + 7);
    EXPECT_EQ(cursorClientPos(w).x, 5);
    EXPECT_EQ(cursorClientPos(w).y, 7);
}

TEST_F(Toolkit, DesktopSettingsAndServices) {
    EXPECT_EQ(colourDepth(), 32);
    setHeadlessColourDepth(15);
    EXPECT_EQ(colourDepth(), 15);
    setHeadlessWorkArea({0, 0, 869, 679});
    EXPECT_EQ(workArea().right, 869);
    // False tells the caller that no other copy is running.
    EXPECT_FALSE(activateOtherInstance("Quorb - Trials of Tiles"));
    setHeadlessOtherInstance("Quorb - Trials of Tiles");
    EXPECT_TRUE(activateOtherInstance("Quorb - Trials of Tiles"));
    openUrl("www.example.com/index.htm");
    const auto& events = headlessEvents();
    ASSERT_GE(events.size(), 2u);
    // Counted from the end, so events from earlier in the test do not matter.
    EXPECT_EQ(events[events.size() - 2].kind, "activate");
    EXPECT_EQ(events.back().kind, "url");
    EXPECT_EQ(events.back().name, "www.example.com/index.htm");
}

TEST_F(Toolkit, AskedToComeForwardAMinimisedWindowIsRestored) {
    WindowId w = shownWindow();
    headlessMinimise(w, true);
    // Works off the minimising so that only what the activation causes is compared.
    drain();
    journal.clear();
    headlessActivate(w);
    Journal got = drain();
    EXPECT_FALSE(windowMinimised(w));
    // The window is restored before it is told that it is active, and it paints last, as paints
    // wait for everything else.
    EXPECT_EQ(got, (Journal{"W:minimise0", "W:activate", "W:paint", "W:erase"}));
}

// --- a modal dialog over its owner ---

int dialogProc(WindowId dialog, const Message& m) {
    std::string d = describe("D", m);
    if (!d.empty()) journal.push_back(d);
    // The two buttons end the dialog with different results, 42 and 0, so a test can tell from
    // runDialog's answer which one closed it.
    if (m.kind == MessageKind::Command && (m.id == 1 || m.id == 2))
        endDialog(dialog, m.id == 1 ? 42 : 0);
    return m.kind == MessageKind::InitDialog ? 1 : 0;
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot be used in a
// function that returns one.
DialogTemplate okDialog() {
    DialogTemplate t;
    EXPECT_TRUE(
        parseDialogTemplate("dialog 100 50 \"Modal\"\nbutton 1 10 30 40 14 default \"OK\"\n", t));
    t.name = "MODAL";
    return t;
}

TEST_F(Toolkit, ModalDialogMessageOrderFromOpeningToClosing) {
    WindowId w = shownWindow();
    setTimer(w, 2, 100);
    bool ownerDisabled = false, clickLost = false;
    Steps steps({
        [&] {
            journal.push_back("idle");
            ownerDisabled = !windowEnabled(w);
            // Sent to the disabled owner while the dialog is open; the next step looks for it in
            // the journal.
            headlessClick(w, {5, 5}); // the owner takes no input now
            headlessWait(100);        // but its timer still ticks
            invalidateWindow(w, false);
            return true;
        },
        [&] {
            journal.push_back("idle");
            // The release of the default button would read "W:up1". Its absence one step later,
            // when the queue has been worked off, shows that the click was thrown away and not
            // just delayed.
            clickLost = std::find(journal.begin(), journal.end(), "W:up1") == journal.end();
            return headlessPress(1);
        },
    });
    int result = runDialog(okDialog(), w, dialogProc);
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(clickLost);
    EXPECT_TRUE(windowEnabled(w));
    // Each "idle" marks a step, and a step comes only when nothing else waits. The dialog has
    // painted before the first one. Between the two, the owner's paint and timer run inside the
    // dialog's loop, paint first as always. The press then gives the command, and the destroy is
    // the last thing the dialog hears.
    EXPECT_EQ(journal, (Journal{"D:init", "D:paint", "D:erase", "idle", "W:paint", "W:timer2",
                                "idle", "D:command1/0", "D:destroy"}));
    const auto& events = headlessEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "dialog-open");
    EXPECT_EQ(events[0].name, "MODAL");
    EXPECT_EQ(events[0].text, "Modal");
    EXPECT_EQ(events[1].kind, "dialog-close");
}

TEST_F(Toolkit, ADialogEndedWhileInitialisingNeverShows) {
    WindowProc ender = [](WindowId d, const Message& m) {
        // Ends the dialog before it was ever shown. The result must still come back, and with no
        // events recorded nothing counts as having opened.
        if (m.kind == MessageKind::InitDialog) endDialog(d, 7);
        return 0;
    };
    EXPECT_EQ(runDialog(okDialog(), 0, ender), 7);
    EXPECT_TRUE(headlessEvents().empty());
}

TEST_F(Toolkit, QuitInsideAModalLoopEndsItAndReachesTheOuterLoop) {
    WindowId w = shownWindow();
    Steps steps({[] {
        postQuitMessage(5);
        return true;
    }});
    runDialog(okDialog(), w, dialogProc);
    Message m;
    // The dialog's loop ends on the quit but must not use it up: the program's own loop still has
    // to see it, with its code, to end as well.
    ASSERT_TRUE(peekMessage(m));
    EXPECT_EQ(m.kind, MessageKind::Quit);
    EXPECT_EQ(m.id, 5);
}

TEST_F(Toolkit, MissingTemplateGivesMinusOne) {
    // No loop is started for a name that is not found, so this needs no steps.
    EXPECT_EQ(runDialog("NO_SUCH_DIALOG", 0, dialogProc), -1);
}

// An effect takes the client once and then draws frame after frame into it: every frame, not only
// the first, must be reported to the backend, below the menu bar.
TEST_F(Toolkit, EveryDrawIntoAClientIsReportedOnceBelowTheMenuBar) {
    WindowId w = createWindow("Damage", "", 40, 30);
    Menu menu;
    ASSERT_TRUE(loadMenu("SUBMENU", menu));
    setWindowMenu(w, menu);
    // The whole picture's height less the client's 30 is the height of the menu bar, by which
    // every reported rectangle is moved down.
    int top = windowPixels(w)->height - 30;
    // With no bar the offset would be 0 and the checks below could not tell the two coordinate
    // systems apart.
    ASSERT_GT(top, 0);
    takeWindowDamage(w); // what making the window drew
    Surface& client = windowSurface(w);
    EXPECT_TRUE(rectEmpty(takeWindowDamage(w))) << "handing the client out draws nothing";
    for (int frame = 0; frame < 3; ++frame) {
        // The same client reference is drawn into each time, without asking for it again. With a
        // bar 20 high, frame 1 fills {1, 2, 6, 4} and the report must be {1, 22, 6, 24}.
        fillRect(client, {frame, 2, frame + 5, 4}, rgb(255, 0, 0));
        Rect d = takeWindowDamage(w);
        EXPECT_EQ(d.left, frame) << frame;
        EXPECT_EQ(d.top, 2 + top) << frame;
        EXPECT_EQ(d.right, frame + 5) << frame;
        EXPECT_EQ(d.bottom, 4 + top) << frame;
        // Taking the damage also empties it, so a second call finds nothing.
        EXPECT_TRUE(rectEmpty(takeWindowDamage(w))) << frame;
    }
    EXPECT_TRUE(rectEmpty(takeWindowDamage(w + 100))) << "no such window";
}

// A desktop without a web handler: the player is shown the address to type, over the window that
// asked; a page that opens shows nothing, and an address that is no web page is neither opened
// nor shown.
TEST_F(Toolkit, AWebPageThatCannotBeOpenedShowsItsAddress) {
    WindowId main = createWindow("Web", "", 40, 30);
    showWindow(main, true);
    struct Case {
        bool fail;
        const char* address;
        const char* shown; // in the box; null for no box
    };
    const Case cases[] = {
        {true, "www.example.com/help.htm", "http://www.example.com/help.htm"},
        {false, "www.example.com/help.htm", nullptr},
        {true, "file:///etc/passwd", nullptr},
    };
    for (const Case& c : cases) {
        // Events are kept from row to row, and a box left from the first would be counted again.
        clearHeadlessEvents();
        setHeadlessWebPagesFail(c.fail);
        // Closes the box from inside its own loop, without which openWebPage would not return. In
        // the rows without a box there is nothing to dismiss, so whether the step ran is not
        // checked.
        Steps steps({[] { return headlessDismissMessageBox(); }});
        openWebPage(c.address);
        std::vector<HeadlessEvent> boxes;
        for (const HeadlessEvent& e : headlessEvents())
            if (e.kind == "messagebox") boxes.push_back(e);
        if (!c.shown) {
            EXPECT_TRUE(boxes.empty()) << c.address;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.address;
        // Searched for and not compared whole, as the address is only part of the text.
        EXPECT_NE(boxes[0].text.find(c.shown), std::string::npos) << boxes[0].text;
        EXPECT_TRUE(windowEnabled(main)) << "the owner is given back its input";
    }
}

} // namespace
