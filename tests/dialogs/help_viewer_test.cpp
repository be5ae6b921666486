// The help viewer: its topics, its paging buttons and how it closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/face_strip.h"
#include "dialogs/help_dialog.h"
#include "dialogs/text_resource.h"
#include "engine/constants.h"
#include "platform/bmp.h"
#include "platform/keys.h"
#include "platform/resources.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Control ids of the viewer's dialog, used both to press the buttons and to read their state and
// text.
constexpr int LIST = 1002;
constexpr int WEB = 1004;
constexpr int PREVIOUS = 1005;
constexpr int NEXT = 1006;
constexpr int RETURN = 2;

// What a page should show: one line per CR, LF ignored, a tail without CR left
// out, the puzzle counts filled in.
std::vector<std::string> pageLines(const std::string& name) {
    ResourceData res = findResource("MYFILE", name);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < res.size; ++i) {
        char c = static_cast<char>(res.data[i]);
        // Dropped before the CR test, so CR LF ends one line and not two, and a lone LF joins the
        // text on either side of it.
        if (c == '\n') continue;
        if (c == '\r') {
            // Counts are filled in line by line, after the split, so the expected text matches
            // what the list holds and not the raw resource.
            lines.push_back(fillPuzzleCounts(line));
            line.clear();
        } else {
            line += c;
        }
    }
    // Whatever is still in line here had no CR after it and is left out on purpose.
    return lines;
}

std::vector<std::string> topicLines(int topic) {
    return pageLines("IDJ_HELP_" + std::to_string(topic));
}

struct Seen {
    int topic = 0;
    bool previous = false;
    bool next = false;
    std::vector<std::string> lines;
};

// Takes a snapshot while the viewer is open, because its controls cannot be read once it has
// closed. The topic comes from the global currentHelpTopic, turned into a number from 1: a value
// one above COMMAND_HELP_FIRST gives topic 2.
Seen look() {
    WindowId d = headlessDialog("IDD_LAST");
    Seen s;
    s.topic = currentHelpTopic - COMMAND_HELP_FIRST + 1;
    s.previous = controlEnabled(d, PREVIOUS);
    s.next = controlEnabled(d, NEXT);
    s.lines = listLines(d, LIST);
    return s;
}

// Works on a snapshot alone, so it can run after the dialog is gone. The expected text is read
// from the resource again at each call, and so follows any page a test has registered in its
// place.
void expectTopic(const Seen& s, int topic, bool previous, bool next) {
    EXPECT_EQ(s.topic, topic);
    EXPECT_EQ(s.previous, previous) << "Previous Topic on topic " << topic;
    EXPECT_EQ(s.next, next) << "Next Topic on topic " << topic;
    EXPECT_EQ(s.lines, topicLines(topic)) << "text of topic " << topic;
}

using HelpViewer = ViewerTest;

TEST_F(HelpViewer, EveryTopicTextIsThere) {
    // Guards the other tests: if a topic's text were empty, comparing the list with it would pass
    // with nothing shown.
    for (int t = 1; t <= 3; ++t)
        EXPECT_GT(topicLines(t).size(), 10u) << "topic " << t;
}

TEST_F(HelpViewer, OpensOnTheMenuCommandsTopic) {
    const struct {
        int command;
        int topic;
        bool previous;
        bool next;
    } cases[] = {{40007, 1, false, true},
                 {40008, 2, true, true},
                 {40009, 3, true, false},
                 // Not from the Help menu: the nearest topic, never a page past the ends.
                 {40006, 1, false, true},
                 {40012, 3, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        Seen seen;
        WindowId dialog = 0;
        std::string caption;
        std::vector<std::string> labels;
        // Starts as true, the opposite of what is expected, so the check below cannot pass unless
        // the step really read it.
        bool ownerEnabled = true;
        // showHelpDialog returns only when the viewer closes, so everything about the open dialog
        // is gathered in this step, which ends by pressing Return. The steps must exist before
        // that call, or nothing would close the viewer.
        Steps steps({[&] {
            dialog = headlessDialog("IDD_LAST");
            if (!dialog) return false;
            seen = look();
            caption = windowText(dialog);
            for (int id : {PREVIOUS, NEXT, WEB, RETURN})
                labels.push_back(controlText(dialog, id));
            ownerEnabled = windowEnabled(mainWindow);
            return headlessPress(RETURN);
        }});
        showHelpDialog(c.command);
        // Asserted before the snapshot is used: if the step never finished, seen would hold only
        // its defaults.
        ASSERT_TRUE(steps.done());
        expectTopic(seen, c.topic, c.previous, c.next);
        EXPECT_EQ(caption, "Help for Quorb - Trials of Tiles - 4.0");
        EXPECT_EQ(labels,
                  (std::vector<std::string>{"Previous Topic", "Next Topic",
                                            std::string(VENDOR_HOST) + "/help", "Return to Game"}));
        EXPECT_FALSE(ownerEnabled) << "the viewer is modal over the main window";
        EXPECT_TRUE(windowEnabled(mainWindow));
        EXPECT_FALSE(windowExists(dialog));
        // The topic outlives the viewer until the next opening sets it.
        EXPECT_EQ(currentHelpTopic, COMMAND_HELP_FIRST + c.topic - 1);
    }
}

TEST_F(HelpViewer, PagesThroughTheTopicsAndStopsAtTheEnds) {
    std::vector<Seen> seen;
    // Makes a step that presses the button later, when its turn comes. The id is captured by value
    // because the outer call has returned by then.
    auto press = [](int id) { return [id] { return headlessPress(id); }; };
    // Returns true at once, so each use in the list adds exactly one snapshot.
    auto record = [&] {
        seen.push_back(look());
        return true;
    };
    // The first step records only once the dialog is there, and each press is followed by a
    // record. That makes eight snapshots: the opening, three Next, three Previous and a last Next.
    // The third press in each direction meets a greyed button, and the final Next shows that
    // paging still works after both ends were reached.
    Steps steps({[&] { return headlessDialog("IDD_LAST") != 0 && record(); }, press(NEXT), record,
                 press(NEXT), record, press(NEXT),
                 record, // greyed: nothing happens
                 press(PREVIOUS), record, press(PREVIOUS), record, press(PREVIOUS),
                 record, // greyed again
                 press(NEXT), record, [] { return headlessPress(RETURN); }});
    showHelpDialog(40007);
    ASSERT_TRUE(steps.done());
    ASSERT_EQ(seen.size(), 8u);
    const struct {
        int topic;
        bool previous;
        bool next;
    } expected[] = {{1, false, true}, {2, true, true},  {3, true, false}, {3, true, false},
                    {2, true, true},  {1, false, true}, {1, false, true}, {2, true, true}};
    // Snapshot 0 is the opening and snapshot i follows the i-th press. So 2 and 3 both show topic
    // 3, and 5 and 6 both show topic 1.
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "after step " << i);
        expectTopic(seen[i], expected[i].topic, expected[i].previous, expected[i].next);
    }
}

TEST_F(HelpViewer, ClosesByButtonEscOrCloseBox) {
    const struct {
        const char* how;
        std::function<bool()> close;
    } ways[] = {
        {"Return to Game", [] { return headlessPress(RETURN); }},
        {"Esc",
         [] {
             headlessKey(KEY_ESCAPE);
             return true;
         }},
        {"close box",
         [] {
             headlessCloseBox(headlessDialog("IDD_LAST"));
             return true;
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The first step holds the closing back until the dialog is open, since a key or a close
        // box sent earlier would have no viewer to act on.
        Steps steps({[] { return headlessDialog("IDD_LAST") != 0; }, way.close});
        showHelpDialog(40008);
        EXPECT_TRUE(steps.done());
        EXPECT_EQ(activeDialog(), 0);
    }
}

TEST_F(HelpViewer, WebButtonOpensTheHelpPageAndStaysOpen) {
    Seen before, after;
    bool stillOpen = false;
    // Pressed twice, in separate steps, so the second press also shows that the viewer still takes
    // commands after the first.
    Steps steps({[&] {
                     if (!headlessDialog("IDD_LAST")) return false;
                     before = look();
                     return headlessPress(WEB);
                 },
                 [] { return headlessPress(WEB); },
                 [&] {
                     stillOpen = headlessDialog("IDD_LAST") != 0;
                     after = look();
                     return headlessPress(RETURN);
                 }});
    showHelpDialog(40008);
    ASSERT_TRUE(steps.done());
    EXPECT_TRUE(stillOpen);
    std::string page = std::string(VENDOR_HOST) + "/help.htm";
    // One entry for each press, in order: the second is not swallowed for repeating the first
    // address.
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{page, page}));
    expectTopic(after, 2, true, true);
    EXPECT_EQ(after.lines, before.lines);
}

// Pages of our own, put in place of a topic's text.
TEST_F(HelpViewer, ShowsWholeLinesOnly) {
    // registerResource is handed a bare pointer and a length, so static storage keeps the bytes
    // valid however long the resource stays registered.
    static const std::string texts[] = {
        "first\r\n\r\nsecond\r\nno end of line",
        "\r\n\r\n\r\n",
        "a lone CR\rends a line\r\na lone LF\ndoes not\r\n",
    };
    // The first text loses its tail, which has no CR. The second is three empty lines, which must
    // be kept. In the third the lone CR splits a line and the lone LF vanishes, giving "a lone
    // LFdoes not".
    const std::vector<std::string> expected[] = {
        {"first", "", "second"},
        {"", "", ""},
        {"a lone CR", "ends a line", "a lone LFdoes not"},
    };
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(testing::Message() << "text " << i);
        registerResource("MYFILE", "IDJ_HELP_3",
                         reinterpret_cast<const unsigned char*>(texts[i].data()), texts[i].size());
        std::vector<std::string> lines;
        Steps steps({[&] {
            if (!headlessDialog("IDD_LAST")) return false;
            lines = listLines(headlessDialog("IDD_LAST"), LIST);
            return headlessPress(RETURN);
        }});
        // 40009 opens on topic 3, the page replaced above.
        showHelpDialog(40009);
        ASSERT_TRUE(steps.done());
        EXPECT_EQ(lines, expected[i]);
    }
}

TEST_F(HelpViewer, MissingTopicKeepsThePageShown) {
    static const unsigned char nothing[1] = {0};
    // A length of zero stands for a topic without text; the single byte only gives the array
    // something to hold.
    registerResource("MYFILE", "IDJ_HELP_2", nothing, 0);
    Seen onTwo, backOnOne;
    Steps steps({[] { return headlessDialog("IDD_LAST") != 0 && headlessPress(NEXT); },
                 [&] {
                     onTwo = look();
                     return headlessPress(PREVIOUS);
                 },
                 [&] {
                     backOnOne = look();
                     return headlessPress(RETURN);
                 }});
    showHelpDialog(40007);
    ASSERT_TRUE(steps.done());
    EXPECT_EQ(onTwo.topic, 2);
    EXPECT_TRUE(onTwo.previous);
    EXPECT_TRUE(onTwo.next);
    // The topic number and the buttons move on to 2 while the list keeps the lines of topic 1.
    // Going back then shows topic 1 with its own text.
    EXPECT_EQ(onTwo.lines, topicLines(1));
    expectTopic(backOnOne, 1, false, true);
}

TEST_F(HelpViewer, SitsInTheMiddleOfTheWorkArea) {
    // The second area does not start at the origin, so centring by size alone would fail: its
    // middle is (40 + 840) / 2 = 440 across, while half its width is 400.
    const Rect areas[] = {{0, 0, 1024, 738}, {40, 20, 840, 620}};
    for (const Rect& area : areas) {
        setHeadlessWorkArea(area);
        Rect placed;
        Steps steps({[&] {
            WindowId d = headlessDialog("IDD_LAST");
            if (!d) return false;
            placed = windowRect(d);
            return headlessPress(RETURN);
        }});
        showHelpDialog(40007);
        ASSERT_TRUE(steps.done());
        // One pixel of slack, because halving an odd sum in whole numbers drops the remainder.
        EXPECT_NEAR((placed.left + placed.right) / 2, (area.left + area.right) / 2, 1);
        EXPECT_NEAR((placed.top + placed.bottom) / 2, (area.top + area.bottom) / 2, 1);
    }
}

TEST_F(HelpViewer, PaintsTheBannersAndStartsTheFaces) {
    Surface faces = facesBitmap();
    // No valid count of differing pixels is -1, so a comparison that never ran cannot pass for a
    // match.
    int logo = -1, banner = -1, face = -1;
    std::uint32_t firstInterval = 0, laterInterval = 0;
    Steps steps({[&] {
                     WindowId d = headlessDialog("IDD_LAST");
                     // The window exists before it is painted, so the step waits until no paint is
                     // pending before it compares pixels.
                     if (!d || paintPending(d)) return false;
                     const Surface& client = windowSurface(d);
                     logo = differingPixels(client, 100, 15, 327, 66, faces, 108, 367);
                     banner = differingPixels(client, 16, 107, 400, 40, faces, 104, 505);
                     face = differingPixels(client, 7, 2, 87, 87, faces, 1, 1); // frame 0
                     firstInterval = timerInterval(d, FACE_TIMER);
                     // Frame 0 is held for 2500 ms, so this wait brings the timer to its first
                     // tick. The interval is read in the next step, after the dialog has had its
                     // turn to handle that tick.
                     headlessWait(2500);
                     return true;
                 },
                 [&] {
                     laterInterval = timerInterval(headlessDialog("IDD_LAST"), FACE_TIMER);
                     return headlessPress(RETURN);
                 }});
    showHelpDialog(40007);
    ASSERT_TRUE(steps.done());
    EXPECT_EQ(logo, 0);
    EXPECT_EQ(banner, 0);
    EXPECT_EQ(face, 0);
    EXPECT_EQ(firstInterval, 2500u) << "the first paint starts the faces on frame 0";
    EXPECT_EQ(laterInterval, 30u) << "the timer moves the faces on to their flicker";
}

} // namespace

namespace {
// Pictures for a person to look at, written only when QUORB_PREVIEW_DIR names a
// folder.
TEST_F(HelpViewer, Preview) {
    if (!std::getenv("QUORB_PREVIEW_DIR")) GTEST_SKIP() << "set QUORB_PREVIEW_DIR for pictures";
    for (int command : {40007, 40009}) {
        Steps steps({[] { return headlessDialog("IDD_LAST") != 0; },
                     watchFor(command == 40007 ? 2560 : 7000), // the flicker, the spin
                     [command] {
                         WindowId d = headlessDialog("IDD_LAST");
                         previewWindow(d, "help-" + std::to_string(command));
                         if (const char* dir = std::getenv("QUORB_PREVIEW_DIR"))
                             saveDesktopPng(std::string(dir) + "/help-desktop-" +
                                            std::to_string(command) + ".png");
                         return headlessPress(RETURN);
                     }});
        showHelpDialog(command);
        EXPECT_TRUE(steps.done());
    }
}
} // namespace
