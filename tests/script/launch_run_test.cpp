// quorb-script's launch: the real program on the headless backend, played from a script as a
// player would, in a fresh working directory per run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/puzzles.h"
#include "engine/texts.h"
#include "tests/script/script_run.h"

namespace {

// The events of a run without the sounds of the face strip and the pointer, which depend on the
// art and the dialogs' own animation: what a test of the flow cares about.
std::vector<std::string> flow(const ScriptOutput& run) {
    std::vector<std::string> trail;
    for (const std::string& line : run.lines) {
        // Reads each output line as one JSON object. The defaults ("?", -1, -99) stand in for a
        // missing key, so an incomplete event shows up in the trail as a mismatch with the
        // expected list.
        Json j = parse(line);
        std::string event = j.value("event", "?");
        if (event == "cursor") continue;
        if (event == "file") {
            trail.push_back("file " + j.value("name", "") + " " + j.value("change", ""));
        } else if (event == "exit") {
            trail.push_back("exit " + std::to_string(j.value("code", -1)));
        } else if (event == "dialog-close") {
            trail.push_back("dialog-close " + j.value("name", "") + " " +
                            std::to_string(j.value("result", -99)));
        } else if (event == "sound") {
            trail.push_back("sound " + j.value("name", ""));
        } else if (event == "effect") {
            trail.push_back("effect " + std::to_string(j.value("kind", -1)));
        } else if (event == "solved") {
            trail.push_back("solved " + std::to_string(j.value("puzzleIndex", -1)));
        } else if (event == "dialog-open") {
            trail.push_back("dialog-open " + j.value("name", ""));
        } else {
            // Other events, such as dump, menu or message-box, go in by name alone. A test that
            // cares about their fields reads them with eventsOf.
            trail.push_back(event);
        }
    }
    return trail;
}

// Fixture for the tests that play the launched program. SetUp runs before each test, so each one
// costs an extra probe run, which starts the program and leaves it at once with Escape.
class ScriptLaunch : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program can only be played once its player dialog is the real one.
        ScriptOutput probe = runScript("launch\nkey Escape\n");
        bool real = false;
        for (const Json& open : eventsOf(probe, "dialog-open"))
            real = real || open["name"] == "IDD_PLAYER";
        // A skip in SetUp keeps the test body from running, so the test is reported as skipped and
        // not as failed.
        if (!real) GTEST_SKIP() << "the player dialog is still a stand-in";
    }
};

TEST_F(ScriptLaunch, FirstStartInAnEmptyDirectory) {
    TempFolder dir("quorb-script");
    ScriptOutput run = runScriptIn(dir.path(), "launch\n"
                                               "expect-dialog IDD_PLAYER\n"
                                               "type Anna\n"
                                               "key Return\n"
                                               "expect-dialog IDD_PUZZLE\n"
                                               "key Escape\n"
                                               "mouse right 10 10   # puzzle 1 takes left clicks\n"
                                               "dump\n"
                                               "close\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The order is part of the check: Quorb.rec is written once the name is accepted, before the
    // intro opens, while Anna.ply comes only with the close, after the dump. Return closes a
    // dialog with result 1 and Escape with 2.
    const std::vector<std::string> expected = {
        "dialog-open IDD_PLAYER",    "dialog-close IDD_PLAYER 1",
        "file Quorb.rec written",    "dialog-open IDD_PUZZLE",
        "dialog-close IDD_PUZZLE 2", "effect 2",
        "sound IDS_NO_NO",           "dump",
        "file Anna.ply written",     "exit 0"};
    EXPECT_EQ(flow(run), expected);
    // The flow above allows just two file events, so a name other than Anna.ply here is Quorb.rec
    // with its 20 bytes.
    for (const Json& file : eventsOf(run, "file"))
        EXPECT_EQ(file["size"], file["name"] == "Anna.ply" ? 556 : 20);
    std::vector<Json> d = dumps(run);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["puzzleIndex"], 0);
    // The refused right click still counts as a click, and the board stays on puzzle index 0,
    // which the caption numbers as 01.
    EXPECT_EQ(d[0]["clickCount"], 1);
    EXPECT_EQ(d[0]["caption"], "Training: 01 - Go Ahead Make Me Red");
    EXPECT_EQ(fs::file_size(dir.path() / "Anna.ply"), 556u);
    EXPECT_EQ(fs::file_size(dir.path() / "Quorb.rec"), 20u);
}

TEST_F(ScriptLaunch, DialogsShowWhatTheyHold) {
    // Two dumps of the same dialog, before and after typing, so dialogs[0] shows the empty field
    // and dialogs[1] the typed name.
    ScriptOutput run = runScript("launch\ndump-dialog\ntype \"  Bob\"\ndump-dialog\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<Json> dialogs = eventsOf(run, "dialog");
    ASSERT_EQ(dialogs.size(), 2u);
    // Finds a control by its id and returns a copy. With no match it gives an empty Json, so the
    // comparisons that follow fail on the missing control.
    auto control = [](const Json& dialog, int id) {
        for (const Json& c : dialog["controls"])
            if (c["id"] == id) return c;
        return Json();
    };
    EXPECT_EQ(dialogs[0]["name"], "IDD_PLAYER");
    EXPECT_EQ(dialogs[0]["caption"], "Quorb - Trials of Tiles - 4.0 by Tilwright");
    Json button = control(dialogs[0], 1001);
    EXPECT_EQ(button["kind"], "button");
    EXPECT_EQ(button["text"], "Welcome New Player - Enter Name above to play game");
    // With no name typed yet the button can't be pressed; it becomes enabled once a name is there.
    EXPECT_EQ(button["enabled"], false);
    Json welcome = control(dialogs[0], 1002);
    EXPECT_EQ(welcome["kind"], "listbox");
    EXPECT_EQ(welcome["lines"].size(), 16u);
    Json names = control(dialogs[1], 1000);
    EXPECT_EQ(names["kind"], "combobox");
    // The field keeps the leading spaces as typed, while the button's text below shows the name
    // without them.
    EXPECT_EQ(names["text"], "  Bob");
    button = control(dialogs[1], 1001);
    EXPECT_EQ(button["text"], "Bob - Click Here to enter lab when name is complete");
    EXPECT_EQ(button["enabled"], true);
    // The script ran out with the dialog open: Esc closed it, and nothing was written.
    EXPECT_TRUE(eventsOf(run, "file").empty());
    EXPECT_EQ(flow(run).back(), "exit 0");
}

TEST_F(ScriptLaunch, ASolveMovesOnAndTheMenuFollows) {
    // The first Escape closes the intro of puzzle 1, so the click at (200, 200) reaches the board.
    // That one left click solves the puzzle and brings up two dialogs in turn, each of which must
    // be closed before the next line can work.
    ScriptOutput run = runScript("launch\ntype Cy\nkey Return\nkey Escape\n"
                                 "mouse left 200 200\n"
                                 "expect-dialog IDD_PUZZLE  # the congratulation\n"
                                 "key Escape\n"
                                 "expect-dialog IDD_PUZZLE  # the next puzzle's intro\n"
                                 "key Escape\n"
                                 "dump-menu\n"
                                 "pixel 10 10\n"
                                 "close\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> trail = flow(run);
    const std::vector<std::string> solve = {"sound IDS_CLICK", "solved 0", "sound IDS_TADA",
                                            "effect 5", "dialog-open IDD_PUZZLE"};
    // Looks for the five entries as one unbroken run anywhere in the trail, so what comes before
    // and after is left open, but nothing may slip in between them.
    EXPECT_NE(std::search(trail.begin(), trail.end(), solve.begin(), solve.end()), trail.end());
    std::vector<Json> opened = eventsOf(run, "dialog-open");
    // In order: the player dialog, the first intro, the congratulation and the second intro.
    // Indexes 2 and 3 below rest on this count.
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[2]["caption"], "Congratulations");
    EXPECT_EQ(opened[3]["caption"], "Now Go Ahead and Make Me Red");
    std::vector<Json> menus = eventsOf(run, "menu");
    ASSERT_EQ(menus.size(), 1u);
    // Keyed by command id so that items can be looked up whatever their place in the menu. Looking
    // up an absent id with [] would add an empty entry, which is why the count is asserted first.
    std::map<int, Json> items;
    for (const Json& item : menus[0]["items"])
        items[item["id"].get<int>()] = item;
    ASSERT_EQ(items.count(40011), 1u);
    EXPECT_EQ(items[40011]["text"], "T: 01 - Go Ahead Make Me Red");
    // The check mark is on the puzzle just solved, although play has moved on to the next one. The
    // solve has opened 40012, and 40013 stays closed until more is solved.
    EXPECT_EQ(items[40011]["checked"], true);
    EXPECT_EQ(items[40011]["popup"], "&Puzzles");
    EXPECT_EQ(items[40012]["enabled"], true);
    EXPECT_EQ(items[40013]["enabled"], false);
    EXPECT_EQ(items.count(1018), 1u);
    // Puzzle 2 is set up: cell 0 shows some colour inside its frame.
    std::vector<Json> pixels = eventsOf(run, "pixel");
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0]["rgb"].size(), 3u);
}

TEST_F(ScriptLaunch, MenuCommandsReachTheGame) {
    // Item 1018 leads to the web event and opens no dialog. Item 40011 sets the current puzzle up
    // again, which makes three dialogs in all: the player dialog, the intro, and the intro once
    // more.
    ScriptOutput run = runScript("launch\ntype Di\nkey Return\nkey Escape\n"
                                 "menu 1018\n"
                                 "menu 40011   # the puzzle again: its intro comes back\n"
                                 "expect-dialog IDD_PUZZLE\n"
                                 "key Escape\n"
                                 "close\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<Json> web = eventsOf(run, "web");
    ASSERT_EQ(web.size(), 1u);
    std::string address = web[0]["address"];
    // Guards the substr below: on a shorter address, size() - 10 would wrap round to a huge
    // position and substr would throw.
    ASSERT_GE(address.size(), 10u);
    EXPECT_EQ(address.substr(address.size() - 10), "/index.htm");
    EXPECT_EQ(eventsOf(run, "dialog-open").size(), 3u);
}

TEST_F(ScriptLaunch, ALowColourDisplayIsRefusedWithAMessageBox) {
    // The colour depth is refused only after the name has been entered, so the script has to get
    // past the player dialog before it can expect the message box. A depth of 15 is just below the
    // 16 bits the message asks for.
    ScriptOutput run = runScript("launch depth=15\ntype Ed\nkey Return\n"
                                 "expect-dialog message-box\ndump-dialog\npress 1\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<Json> box = eventsOf(run, "message-box");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0]["caption"], "Seascan");
    EXPECT_EQ(box[0]["text"], "Needs Higher Video Resolution\nin order to run properly.\n\n"
                              "Please switch to 16-bit or greater\nand then try again.");
    std::vector<Json> dialog = eventsOf(run, "dialog");
    ASSERT_EQ(dialog.size(), 1u);
    EXPECT_EQ(dialog[0]["name"], "message-box");
    std::vector<std::string> trail = flow(run);
    // Keeps size() - 2 below within the trail. Closing the box ends the program, and with code 0,
    // although the game never started.
    ASSERT_GE(trail.size(), 3u);
    EXPECT_EQ(trail[trail.size() - 2], "dialog-close message-box 1");
    EXPECT_EQ(trail.back(), "exit 0");
}

TEST_F(ScriptLaunch, FilesTheProgramDeletesAreReported) {
    TempFolder dir("quorb-script");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before the program starts.
    std::ofstream(dir.path() / "Tiny.ply") << "1234";               // swept at start
    std::ofstream(dir.path() / "Odd.ply") << std::string(600, 'x'); // not a profile
    std::ofstream(dir.path() / "notes.txt") << "left alone";
    ScriptOutput run = runScriptIn(dir.path(), "launch\nkey Escape\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> trail = flow(run);
    // Counted and not compared in place, so the test doesn't depend on which of the two files is
    // deleted first.
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "file Tiny.ply deleted"), 1);
    EXPECT_EQ(std::count(trail.begin(), trail.end(), "file Odd.ply deleted"), 1);
    // Exactly the two deletions: notes.txt causes no event, and leaving the player dialog with
    // Escape writes no file.
    EXPECT_EQ(eventsOf(run, "file").size(), 2u);
    EXPECT_TRUE(fs::exists(dir.path() / "notes.txt"));
    EXPECT_EQ(trail.back(), "exit 0");
}

TEST_F(ScriptLaunch, ScreenshotsAreTheRunnersOwnFiles) {
    TempFolder dir("quorb-script");
    ScriptOutput run =
        runScriptIn(dir.path(), "launch\ntype Flo\nkey Return\nkey Escape\nscreenshot b.png\n"
                                "close\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Shows that the screenshot was really written; without this, the loop below would also pass
    // if no file had been made.
    EXPECT_TRUE(fs::exists(dir.path() / "b.png"));
    for (const Json& file : eventsOf(run, "file"))
        EXPECT_NE(file["name"], "b.png");
}

// The width and height a PNG's header gives.
std::pair<int, int> pngSize(const std::string& png) {
    // Reads four bytes with the highest first, as PNG stores numbers: 00 00 01 A2 gives 1 * 256 +
    // 162 = 418.
    auto word = [&png](std::size_t at) {
        int v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(png[at + i]);
        return v;
    };
    // The width starts at byte 16 and the height at byte 20, after the 8-byte signature and the
    // header chunk's length and type. Fewer than 24 bytes can't hold both and give (0, 0), which
    // matches no expected size.
    return png.size() < 24 ? std::pair{0, 0} : std::pair{word(16), word(20)};
}

TEST_F(ScriptLaunch, ADialogScreenshotIsTheDialogAsItShowsAndNeedsOne) {
    TempFolder dir("quorb-script");
    // The last line fails on purpose, since Escape has closed the intro by then. The two
    // screenshots taken before it must still be there afterwards.
    ScriptOutput run = runScriptIn(dir.path(), "launch\nscreenshot-dialog player.png\ntype Flo\n"
                                               "key Return\nscreenshot-dialog intro.png\n"
                                               "key Escape\nscreenshot-dialog none.png\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("line 7: screenshot-dialog: no dialog is open"), std::string::npos)
        << run.errors;
    // The player dialog and the intro, each at its own size, the runner's files and not the game's.
    EXPECT_EQ(pngSize(fileText(dir.path() / "player.png")), std::pair(418, 401));
    EXPECT_EQ(pngSize(fileText(dir.path() / "intro.png")), std::pair(277, 140));
    EXPECT_FALSE(fs::exists(dir.path() / "none.png"));
    for (const Json& file : eventsOf(run, "file"))
        EXPECT_EQ(std::string(file["name"]).find(".png"), std::string::npos);
}

// Little-endian 32-bit word w of a profile.
void setWord(std::string& bytes, int w, int value) {
    // Word w takes bytes 4w to 4w + 3, lowest byte first: word 13 is bytes 52 to 55, and 300 is
    // stored as 2C 01 00 00. There is no bounds check, so the caller must make sure the string is
    // long enough.
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(4 * w + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

int firstWrongCell(const Json& dump) {
    // A cell is right only if it holds its own tile and has colour 0. A result of 16 means the
    // whole board is solved and is not a valid cell index.
    for (int i = 0; i < 16; ++i)
        if (dump["tiles"][i] != i || dump["colours"][i] != 0) return i;
    return 16;
}

TEST_F(ScriptLaunch, WaitLetsTheFinalExamTimerRunInsideTheProgram) {
    TempFolder dir("quorb-script");
    // This run only makes a real profile. The second run must use the same folder to find it
    // again.
    ScriptOutput first =
        runScriptIn(dir.path(), "launch\ntype Hal\nkey Return\nkey Escape\nclose\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    // Hal has every puzzle open and stands at the Final Exam.
    std::string profile = fileText(dir.path() / "Hal.ply");
    // 556 bytes are 139 words, so the words 5, 13 and 14 set below lie inside the profile.
    ASSERT_EQ(profile.size(), 556u);
    // The file names the Final Exam by its saved place.
    setWord(profile, 5, PUZZLE_COUNT); // unlockedCount
    setWord(profile, 13, Puzzles[finalExamIndex()].savedAs);
    setWord(profile, 14, puzzleTextLine(finalExamIndex())); // the title line
    // Replaces the whole file and closes it at the end of the statement, before the next run reads
    // it.
    std::ofstream(dir.path() / "Hal.ply", std::ios::binary) << profile;

    // The waits add up to 60.1 s after the intro closes: the dump at 59 s falls before the first
    // tick, and the one at 60.1 s after it but well before a second tick 20 s later.
    ScriptOutput run = runScriptIn(dir.path(), "launch\n"
                                               "key Return            # welcome back\n"
                                               "expect-dialog IDD_PUZZLE\n"
                                               "dump\n"
                                               "key Escape            # the 60 s start now\n"
                                               "wait 59000\n"
                                               "dump\n"
                                               "wait 1100\n"
                                               "dump\n"
                                               "close\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<Json> opened = eventsOf(run, "dialog-open");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1]["caption"], "Quillan's Zen Garden");
    std::vector<Json> d = dumps(run);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0]["puzzleIndex"], finalExamIndex());
    // The first dump is taken with the intro still open; equal boards show that no tick came
    // during the first 59 s.
    EXPECT_EQ(d[1]["tiles"], d[0]["tiles"]);
    EXPECT_EQ(d[1]["colours"], d[0]["colours"]);
    // The script sets no seed, so the cell to watch is worked out from the dump before the tick.
    // The assertion also keeps 16 from being used as an index below.
    int wrong = firstWrongCell(d[1]);
    ASSERT_LT(wrong, 16);
    EXPECT_EQ(d[2]["tiles"][wrong], wrong);
    EXPECT_EQ(d[2]["colours"][wrong], 0);
}

// One failing script and its error, without the "quorb-script: " in front and the line end, which
// the test adds.
struct Failure {
    const char* script;
    const char* error;
};

TEST_F(ScriptLaunch, ALineThatCannotBeDoneFailsTheRun) {
    const Failure failures[] = {
        {"launch\nexpect-dialog IDD_PUZZLE\n",
         "line 2: expect-dialog: IDD_PUZZLE is not the active dialog (the active dialog is "
         "IDD_PLAYER)"},
        {"launch\npress 4242\n", "line 2: press: the active dialog IDD_PLAYER has no control 4242"},
        {"launch\nmouse left 10 10\n", "line 2: mouse: there is no main window"},
        {"launch\ntype Gus\nkey Return\nkey Escape\nexpect-dialog message-box\n",
         "line 5: expect-dialog: message-box is not the active dialog (no dialog is open)"},
        {"launch\ntype Gus\nkey Return\nkey Escape\nmouse left 396 0\n",
         "line 5: mouse: (396, 0) lies outside the main window's client area (396 x 396)"},
        {"launch\ntype Gus\nkey Return\nkey Escape\nmenu 777\n",
         "line 5: menu: the main window's menu has no item 777"},
        {"launch\ntype Gus\nkey Return\nkey Escape\ndump-dialog\n",
         "line 5: dump-dialog: no dialog is open"},
        {"launch\nkey Escape\ndump\n", "line 3: the program ended before this line"},
    };
    for (const Failure& f : failures) {
        ScriptOutput run = runScript(f.script);
        EXPECT_EQ(run.status, 1) << f.script;
        // Compares the whole error output, so a failing run must print this one line and nothing
        // more. Status 1 marks a line that was understood but couldn't be done.
        EXPECT_EQ(run.errors, "quorb-script: " + std::string(f.error) + "\n") << f.script;
    }
}

} // namespace
