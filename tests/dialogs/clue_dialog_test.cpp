// The clue dialog: intro, hint groups one per 10 clicks, the commentary after a solve, and the
// Final Exam's fresh minute when its intro closes.
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/clue_dialog.h"
#include "dialogs/game_dialogs.h"
#include "engine/puzzles.h"
#include "engine/solving.h"
#include "engine/texts.h"
#include "platform/draw.h"
#include "platform/headless/png.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// What one press of the clue button led to. run() fills it over several idle passes: the box
// fields while a message box is up, the list and the button state on a pass with no box left.
struct Press {
    std::string box; // the message box's caption, empty when none came up
    std::string boxText;
    bool ownerDisabled = false; // the clue dialog while the box was up
    Lines lines;                // the list box afterwards
    bool nextEnabled = true;
};

// What run() saw. Caption, lines, nextEnabled and rect are read once, when the dialog is first
// found and before any press, so they describe the opening state. Later changes are in presses.
struct ClueRun {
    std::string caption;
    Lines lines;
    bool nextEnabled = true;
    std::vector<Press> presses;
    Rect rect;
    // Stays false when the dialog was never found, in which case the other fields hold only their
    // defaults.
    bool ran = false;
};

// The ways run() can end the dialog, so a test can show that closing has the same effect by
// button, key or close box.
enum class CloseBy { GoButton, Escape, CloseBox };

class ClueDialogTest : public DialogTest {
  protected:
    // The base fixture resets the game first. The main window is needed here because the tests
    // hang timers on it and measure the dialog's position from it.
    void SetUp() override {
        DialogTest::SetUp();
        makeMainWindow();
    }

    // The index is set before setupPuzzle(), which prepares the puzzle it names. The click count
    // is written last, so the test's number stands whatever setup does to it.
    static void startPuzzle(int index, int clicks) {
        puzzleState.puzzleIndex = index;
        setupPuzzle();
        puzzleState.clickCount = clicks;
    }

    // Opens the dialog in the mode justSolved gives, presses "Show Next Clue" so many times
    // (dismissing any message box), then closes it.
    static ClueRun run(int presses, CloseBy close = CloseBy::GoButton) {
        ClueRun r;
        WindowId dialog = 0;
        bool waiting = false;
        Press press;
        // The steps must be in place before runClueDialog(), which does not return until the
        // dialog has closed. They capture the locals above by reference, and being declared after
        // them they are destroyed first, which also unhooks them from the idle loop.
        Steps steps({[&] {
                         dialog = headlessDialog("IDD_PUZZLE");
                         // False means try again on the next idle pass, so the step waits for the
                         // dialog to come up.
                         if (!dialog) return false;
                         r.ran = true;
                         r.caption = windowText(dialog);
                         r.lines = listLines(dialog, CLUE_LIST);
                         r.nextEnabled = controlEnabled(dialog, CLUE_NEXT_BUTTON);
                         r.rect = windowRect(dialog);
                         return true;
                     },
                     [&] {
                         // The box is looked for before anything else, because a press that raised
                         // one is not finished until it is dismissed. Returning false leaves the
                         // list to be read on a later pass.
                         if (!headlessMessageBoxCaption().empty()) {
                             press.box = headlessMessageBoxCaption();
                             press.boxText = headlessMessageBoxText();
                             press.ownerDisabled = !windowEnabled(dialog);
                             headlessDismissMessageBox();
                             return false;
                         }
                         // Reached only with no box up, so the last press has had its full effect.
                         // With presses = 1 and no box, one pass presses the button and the next
                         // records the result, finds 1 == 1 and ends the step; a box adds a pass
                         // in between.
                         if (waiting) {
                             press.lines = listLines(dialog, CLUE_LIST);
                             press.nextEnabled = controlEnabled(dialog, CLUE_NEXT_BUTTON);
                             r.presses.push_back(press);
                             // Cleared so that the box text of a refused press does not turn up in
                             // the record of the next one.
                             press = Press{};
                             waiting = false;
                         }
                         // Tested after the recording above, so the final press is stored before
                         // the step ends. With presses = 0 it is true at once and the button is
                         // never touched.
                         if (static_cast<int>(r.presses.size()) == presses) return true;
                         headlessPress(CLUE_NEXT_BUTTON);
                         waiting = true;
                         return false;
                     },
                     [&] {
                         if (close == CloseBy::GoButton) headlessPress(CLUE_GO_BUTTON);
                         if (close == CloseBy::Escape) headlessKey(KEY_ESCAPE);
                         if (close == CloseBy::CloseBox) headlessCloseBox(dialog);
                         return true;
                     }});
        runClueDialog();
        EXPECT_TRUE(steps.done());
        return r;
    }

    // The lines of the table from `from` up to the next short line, after an empty one.
    static Lines group(const Lines& body) {
        // The intro and each hint group appear under an empty line, which is added here so the
        // tests can list just the text. The commentary after a solve has no such line and is
        // compared without this helper.
        Lines lines{""};
        lines.insert(lines.end(), body.begin(), body.end());
        return lines;
    }
};

// The list after the hints have run out. It starts with its own empty line, so it is compared as
// it stands.
const Lines NO_MORE = {"", "No More Clues", "", "You're on your own"};

TEST_F(ClueDialogTest, IntroShowsTheTitleAsCaptionAndTheIntroLines) {
    startPuzzle(finalExamIndex(), 0);
    ClueRun r = run(0);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.caption, "Quillan's Zen Garden");
    EXPECT_EQ(r.lines, group({"Ah....Grasshopper", "We will use all your newly discovered",
                              "knowledge against you.  Nothing you can",
                              "do will help you solve this puzzle.", "You have been warned."}));
    // The button is enabled even at 0 clicks: a press that comes too early is answered by a
    // message box, not prevented by a disabled button.
    EXPECT_TRUE(r.nextEnabled);
}

TEST_F(ClueDialogTest, ClueCountsFollowTheClicks) {
    struct Case {
        int puzzle;
        int clicks;
        int presses;
        std::vector<bool> boxes; // which presses get the "Try Harder First" box
    };
    // The allowed presses are clicks / 10 rounded down: 9 gives 0, 19 gives 1, 35 gives 3. In the
    // last case the puzzle's three groups are also used up, yet the fourth press gets the box and
    // not the "No More Clues" lines, so the click count is checked first.
    const Case cases[] = {
        {1, 9, 1, {true}},                       // 9 clicks: too early
        {1, 10, 1, {false}},                     // 10 clicks: the first group
        {3, 19, 2, {false, true}},               // 10..19 clicks: one group only
        {3, 20, 2, {false, false}},              // 20: two
        {2, 35, 4, {false, false, false, true}}, // "S03" with 35: the fourth is early
    };
    for (const Case& c : cases) {
        startPuzzle(c.puzzle, c.clicks);
        ClueRun r = run(c.presses);
        // Stops the test before r.presses is indexed by the length of boxes.
        ASSERT_EQ(r.presses.size(), c.boxes.size()) << c.puzzle << " " << c.clicks;
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            const Press& p = r.presses[i];
            SCOPED_TRACE("puzzle " + std::to_string(c.puzzle) + ", " + std::to_string(c.clicks) +
                         " clicks, press " + std::to_string(i + 1));
            if (c.boxes[i]) {
                EXPECT_EQ(p.box, "Try Harder First");
                EXPECT_EQ(p.boxText, "It's a Little Early for that.\n\nYou get one clue for\n"
                                     "every 10 valid clicks.");
                EXPECT_TRUE(p.ownerDisabled) << "the box belongs to the clue dialog";
                // Nothing else changes.
                Lines before = i == 0 ? r.lines : r.presses[i - 1].lines;
                // The list must still show what it did before the refused press: the intro for the
                // first press, the previous press's lines for a later one.
                EXPECT_EQ(p.lines, before);
                EXPECT_TRUE(p.nextEnabled);
            } else {
                EXPECT_EQ(p.box, "");
                ASSERT_FALSE(p.lines.empty());
                EXPECT_EQ(p.lines[0], "");
                EXPECT_NE(p.lines, NO_MORE);
            }
        }
    }
}

TEST_F(ClueDialogTest, HintGroupsComeInOrderThenNoMoreClues) {
    // 40 clicks allow four presses, one more than there are groups, so the fourth is not too early
    // and can reach the end of the hints.
    startPuzzle(2, 40); // "S03": three one-line groups
    ClueRun r = run(4);
    ASSERT_EQ(r.presses.size(), 4u);
    EXPECT_EQ(r.presses[0].lines, group({"LEFT click the tiles in phrase order."}));
    EXPECT_EQ(r.presses[1].lines, group({"The first one to click is the \"D\"."}));
    EXPECT_EQ(r.presses[2].lines, group({"Click D0NTWO... and so on, in order."}));
    // The button stays enabled after the last group; only the press that finds nothing more
    // disables it.
    EXPECT_TRUE(r.presses[2].nextEnabled);
    EXPECT_EQ(r.presses[3].lines, NO_MORE);
    EXPECT_EQ(r.presses[3].box, "");
    EXPECT_FALSE(r.presses[3].nextEnabled);
}

TEST_F(ClueDialogTest, APuzzleWithoutHintsSaysSoAtTheFirstAllowedPress) {
    // 10 clicks make the first press an allowed one; with fewer it would bring up the box instead.
    startPuzzle(0, 10); // "S01"
    ClueRun r = run(1);
    ASSERT_EQ(r.presses.size(), 1u);
    EXPECT_EQ(r.presses[0].lines, NO_MORE);
    EXPECT_FALSE(r.presses[0].nextEnabled);
}

TEST_F(ClueDialogTest, ReopeningStartsTheCluesAfresh) {
    // 10 clicks pay for one clue. If the count of clues shown outlived the dialog, the press in
    // the second run would ask for a second clue and be refused.
    startPuzzle(2, 10);
    ClueRun first = run(1);
    ClueRun second = run(1);
    ASSERT_EQ(second.presses.size(), 1u);
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(second.presses[0].lines, first.presses[0].lines);
}

TEST_F(ClueDialogTest, CongratulationShowsTheWholeCommentary) {
    startPuzzle(6, 3); // "S07", whose commentary holds a blank line
    run(0);            // the intro every puzzle start shows
    // This flag alone switches the next run from intro to congratulation. The text is then
    // searched for from clueTextCursor, which the intro run before it has left in this puzzle's
    // block.
    puzzleState.justSolved = 1;
    ClueRun r = run(0);
    EXPECT_EQ(r.caption, "Congratulations");
    EXPECT_EQ(r.lines, (Lines{"Excellent - You've come a long way.", "    ",
                              "All Chromo puzzles look alike but each",
                              "puzzle comes with it's own rules."}));
    // There are no clues to ask for after a solve, so the button is disabled from the start.
    EXPECT_FALSE(r.nextEnabled);
    EXPECT_STREQ(PuzzleTextTable[clueTextCursor], "S08") << "the cursor moves on to the next key";
}

TEST_F(ClueDialogTest, CongratulationFindsTheCommentaryAfterEveryHint) {
    startPuzzle(4, 40); // "S05": four groups
    // Shows all four groups, which moves the cursor past the hints. The S07 test above goes
    // straight from intro to commentary, so between them they cover a search that starts before
    // the hints and one that starts after them.
    run(4);
    puzzleState.justSolved = 1;
    ClueRun r = run(0);
    EXPECT_EQ(r.lines,
              (Lines{"So now you know that you can both", "LEFT click and RIGHT click when you",
                     "need to try something different"}));
}

TEST_F(ClueDialogTest, TheCursorNeverRunsPastTheTable) {
    // The last commentary ends on "END"; another congratulation from there finds nothing more.
    const int end = PUZZLE_TEXT_LINES - 1;
    // Walks back from the end to the last "C" line, the marker that a commentary follows.
    int commentary = end;
    while (commentary > 0 && std::strcmp(PuzzleTextTable[commentary], "C") != 0)
        --commentary;
    // Walks on upwards to the key of the block that commentary belongs to, a three-character line
    // starting with S, such as "S08".
    int key = commentary;
    while (key > 0 && !(std::strlen(PuzzleTextTable[key]) == 3 && PuzzleTextTable[key][0] == 'S'))
        --key;
    ASSERT_GE(puzzleIndexOf(PuzzleTextTable[key]), 0) << PuzzleTextTable[key];
    startPuzzle(puzzleIndexOf(PuzzleTextTable[key]), 0);
    run(0);
    puzzleState.justSolved = 1;
    ClueRun last = run(0);
    // The expected lines lie strictly between the "C" marker and "END": with the marker at 90 and
    // "END" at 94 they would be 91 to 93.
    EXPECT_EQ(last.lines, Lines(PuzzleTextTable + commentary + 1, PuzzleTextTable + end));
    EXPECT_EQ(clueTextCursor, PUZZLE_TEXT_LINES - 1);
    // justSolved is still 1 and the cursor already rests on "END", so this run has to stop without
    // moving.
    ClueRun again = run(0);
    EXPECT_TRUE(again.lines.empty());
    EXPECT_EQ(clueTextCursor, PUZZLE_TEXT_LINES - 1);

    // A puzzle without a block (textIndex 0) shows the table's first lines.
    puzzleState.justSolved = 0;
    // Set directly, without another startPuzzle(), so that the index is 0 when the dialog opens.
    puzzleState.textIndex = 0;
    ClueRun none = run(0);
    EXPECT_EQ(none.caption, "S01");
    ASSERT_GE(none.lines.size(), 2u);
    EXPECT_EQ(none.lines[1], "Go Ahead Make Me Red");
}

TEST_F(ClueDialogTest, ClosingTheFinalExamIntroGivesAFreshMinute) {
    const CloseBy ways[] = {CloseBy::GoButton, CloseBy::Escape, CloseBy::CloseBox};
    for (CloseBy way : ways) {
        startPuzzle(finalExamIndex(), 0);
        // Starts with an interval other than a minute, so that finding 60000 afterwards proves the
        // timer was set anew.
        setTimer(mainWindow, FINAL_EXAM_TIMER, 1000);
        run(0, way);
        EXPECT_EQ(timerInterval(mainWindow, FINAL_EXAM_TIMER), 60000u);
        EXPECT_EQ(timerStart(mainWindow, FINAL_EXAM_TIMER), tickCount()) << "restarted on closing";
    }
}

TEST_F(ClueDialogTest, ClosingOtherDialogsLeavesTheTimerAlone) {
    struct Case {
        int puzzle;
        int justSolved;
    };
    // Each case breaks one of the two conditions for the fresh minute: the first is the Final Exam
    // but after a solve, the second is an intro but of the puzzle before it.
    for (Case c : {Case{finalExamIndex(), 1}, Case{finalExamIndex() - 1, 0}}) {
        startPuzzle(c.puzzle, 0);
        puzzleState.justSolved = c.justSolved;
        setTimer(mainWindow, FINAL_EXAM_TIMER, 1000);
        // The start time is kept as well, since a restart with the same interval would not show in
        // the interval.
        std::uint32_t started = timerStart(mainWindow, FINAL_EXAM_TIMER);
        run(0);
        EXPECT_EQ(timerInterval(mainWindow, FINAL_EXAM_TIMER), 1000u) << c.puzzle;
        EXPECT_EQ(timerStart(mainWindow, FINAL_EXAM_TIMER), started) << c.puzzle;
    }
}

TEST_F(ClueDialogTest, SitsCentredOverTheBoardPoint) {
    for (int s : {1, 2}) {
        // Drops the window made at the earlier scale; its size depends on boardScale, 396 at scale
        // 1 and 792 at scale 2, so it has to be made again.
        resetWindows();
        boardScale = s;
        makeMainWindow();
        startPuzzle(1, 0);
        ClueRun r = run(0);
        // The board point is in client coordinates and the dialog's rectangle in screen
        // coordinates, hence the conversion. The tolerance of 1 below allows for halving an odd
        // sum.
        Point board = clientToScreen(mainWindow, {200 * s, 200 * s});
        EXPECT_NEAR((r.rect.left + r.rect.right) / 2, board.x, 1) << "scale " << s;
        EXPECT_NEAR((r.rect.top + r.rect.bottom) / 2, board.y, 1) << "scale " << s;
    }
}

TEST_F(ClueDialogTest, ASolveShowsTheCongratulation) {
    // The hooks are global, so they are put back at the end and later tests do not open real
    // dialogs through them.
    SolvingDialogs kept = solvingDialogs;
    connectGameDialogs(); // as the game does at start
    startPuzzle(6, 5);
    run(0);
    // Fills the board directly with its solved arrangement, so checkSolved() has a solve to find
    // without any clicks being played.
    for (int i = 0; i < BOARD_CELLS; ++i)
        setCell(i, i, 0);
    // The intro run above also logged the opening of IDD_PUZZLE; left in the list, it would fail
    // the caption check below.
    clearHeadlessEvents();
    Steps steps({[] {
        if (!headlessDialog("IDD_PUZZLE")) return false;
        headlessPress(CLUE_GO_BUTTON);
        return true;
    }});
    // Opens the congratulation and stays in its loop until the step above presses the button, so
    // the steps have to exist before this call.
    checkSolved();
    EXPECT_TRUE(steps.done());
    bool shown = false;
    for (const HeadlessEvent& e : headlessEvents())
        if (e.kind == "dialog-open" && e.name == "IDD_PUZZLE") {
            EXPECT_EQ(e.text, "Congratulations");
            shown = true;
        }
    // Without this the test would pass when no dialog opened at all, as the loop would then check
    // nothing.
    EXPECT_TRUE(shown);
    EXPECT_EQ(puzzleState.puzzleIndex, 7);
    solvingDialogs = kept;
}

} // namespace

namespace {

// The texts fit the list box, and the buttons their labels. QUORB_SHOTS=dir saves the dialog,
// and the desktop around it, for a look.
TEST_F(ClueDialogTest, LooksFinished) {
    // 10 clicks let one run show all three looks: the intro, a hint on the first press and the
    // message box on the second.
    startPuzzle(finalExamIndex(), 10);
    Steps steps({[&] {
                     WindowId d = headlessDialog("IDD_PUZZLE");
                     if (!d) return false;
                     if (const char* dir = std::getenv("QUORB_SHOTS")) {
                         saveWindowPng(d, std::string(dir) + "/clue_intro.png");
                         saveDesktopPng(std::string(dir) + "/clue_desktop.png");
                     }
                     // Lines must stay 20 pixels narrower than the list box, and button labels 6
                     // pixels narrower than their buttons.
                     Rect list = controlRect(d, CLUE_LIST);
                     for (const std::string& line : listLines(d, CLUE_LIST))
                         EXPECT_LE(textWidth(line), list.right - list.left - 20) << line;
                     for (int id : {CLUE_GO_BUTTON, CLUE_NEXT_BUTTON}) {
                         Rect r = controlRect(d, id);
                         EXPECT_LE(textWidth(controlText(d, id)), r.right - r.left - 6);
                     }
                     headlessPress(CLUE_NEXT_BUTTON);
                     return true;
                 },
                 [&] {
                     // Runs on an idle pass after the press, when the list already holds the hint,
                     // whose lines are measured the same way.
                     WindowId d = headlessDialog("IDD_PUZZLE");
                     if (const char* dir = std::getenv("QUORB_SHOTS"))
                         saveWindowPng(d, std::string(dir) + "/clue_hint.png");
                     Rect list = controlRect(d, CLUE_LIST);
                     for (const std::string& line : listLines(d, CLUE_LIST))
                         EXPECT_LE(textWidth(line), list.right - list.left - 20) << line;
                     headlessPress(CLUE_NEXT_BUTTON);
                     return true;
                 },
                 [&] {
                     // Waits for the box the second press brings up; it has to be dismissed before
                     // the last step can close the dialog.
                     if (headlessMessageBoxCaption().empty()) return false;
                     if (const char* dir = std::getenv("QUORB_SHOTS"))
                         saveDesktopPng(std::string(dir) + "/clue_early.png");
                     headlessDismissMessageBox();
                     return true;
                 },
                 [&] {
                     headlessPress(CLUE_GO_BUTTON);
                     return true;
                 }});
    runClueDialog();
    EXPECT_TRUE(steps.done());
}

} // namespace
