// End-to-end runs of quorb-script: the real binary, a fresh working directory per run, and what it
// prints on standard output and standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/puzzles.h"
#include "tests/script/script_run.h"

namespace {

// Runs whole scripts through the built program and checks the three things a caller sees: exit
// status, standard output and standard error. Output is one JSON object a line; dumps picks out
// the game's state at chosen moments, and eventTrail shows in what order sounds, effects and dumps
// came. A script that succeeds ends with status 0. A bad line ends the run with status 2 and a
// message that names the line, and the tests look at what was printed up to then.
TEST(ScriptRun, DumpHasExactlyItsKeysInOrder) {
    ScriptOutput run = runScript("new-player 1234\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u);
    Json dump = parse(run.lines[0]);
    ASSERT_TRUE(dump.is_object()) << run.lines[0];
    std::vector<std::string> keys;
    // Json is the ordered kind, which keeps the keys as they were printed. The plain kind sorts
    // them, and the order could not be checked.
    for (auto& item : dump.items())
        keys.push_back(item.key());
    const std::vector<std::string> expected = {
        "event",     "puzzleIndex", "clickCount",   "unlockedCount", "ringStyle",
        "oneRow",    "ringDelay",   "lastCell",     "priorCell",     "justSolved",
        "textIndex", "tiles",       "colours",      "stamps",        "solved",
        "allSolved", "maxColour",   "introPending", "caption"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(dump["event"], "dump");
    EXPECT_EQ(dump["tiles"].size(), 16u);
    EXPECT_EQ(dump["colours"].size(), 16u);
    EXPECT_EQ(dump["stamps"].size(), 16u);
    EXPECT_EQ(dump["solved"].size(), 30u);

    // A new player: puzzle 0 set up, everything else at its start.
    EXPECT_EQ(dump["puzzleIndex"], 0);
    EXPECT_EQ(dump["clickCount"], 0);
    EXPECT_EQ(dump["unlockedCount"], 1);
    // The cells are numbered 0..15, so 99 stands for no cell: nothing has been clicked yet.
    EXPECT_EQ(dump["lastCell"], 99);
    EXPECT_EQ(dump["priorCell"], 99);
    EXPECT_EQ(dump["textIndex"], 1);
    EXPECT_EQ(dump["allSolved"], 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(dump["tiles"][i], i);
        // Colour 0 is red, as the click test on puzzle 1 shows, so this board starts without a red
        // cell.
        EXPECT_GE(dump["colours"][i], 1);
        EXPECT_LE(dump["colours"][i], 6);
        EXPECT_EQ(dump["stamps"][i], 0);
    }
}

TEST(ScriptRun, SameClockSameGame) {
    const std::string script = "new-player 777\ndump\npuzzle 5\ndump\n";
    ScriptOutput first = runScript(script);
    ScriptOutput second = runScript(script);
    ASSERT_EQ(first.status, 0) << first.errors;
    // The printed lines are compared as they are, so a difference anywhere in either dump shows,
    // the colours included.
    EXPECT_EQ(first.lines, second.lines);
    // Two empty outputs would be equal as well; this makes sure there was something to compare.
    EXPECT_EQ(dumps(first).size(), 2u);
}

TEST(ScriptRun, PuzzleCommandChoosesAnyPuzzle) {
    // Puzzle 15 is far beyond what a new player has open; the command takes it anyway.
    ScriptOutput run = runScript("new-player 1\nclick right 10 10\npuzzle 15\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<Json> d = dumps(run);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["puzzleIndex"], 15);
    EXPECT_EQ(d[0]["clickCount"], 0);
    // Choosing a puzzle does not open it: the count stays at the new player's 1.
    EXPECT_EQ(d[0]["unlockedCount"], 1);
    EXPECT_EQ(d[0]["introPending"], 1);
    EXPECT_EQ(d[0]["ringStyle"], 1);
    EXPECT_EQ(d[0]["oneRow"], 1);
    EXPECT_EQ(d[0]["maxColour"], 4);
    EXPECT_EQ(d[0]["lastCell"], 99);
}

TEST(ScriptRun, ClicksReachTheBoardAndSoundsComeInOrder) {
    // Puzzle 1: a left click turns the clicked cell red, a right click is refused.
    ScriptOutput run = runScript("new-player 1\npuzzle 1\n"
                                 "click left 150 150   # cell 5\n"
                                 "dump\n"
                                 "click right 395 395  # cell 15\n"
                                 "dump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The dumps in the trail mark which click made which events: the first gave a sound, the
    // second an effect and then its sound. The extra parentheses keep the macro from taking the
    // commas in the braces for its own.
    EXPECT_EQ(eventTrail(run), (std::vector<std::string>{"sound IDS_CLICK", "dump", "effect 2",
                                                         "sound IDS_NO_NO", "dump"}));
    std::vector<Json> d = dumps(run);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0]["colours"][5], 0);
    EXPECT_EQ(d[0]["clickCount"], 1);
    EXPECT_EQ(d[0]["lastCell"], 5);
    // A refused click still counts: clickCount goes from 1 to 2, lastCell moves on to 15 and the 5
    // moves to priorCell.
    EXPECT_EQ(d[1]["clickCount"], 2);
    EXPECT_EQ(d[1]["lastCell"], 15);
    EXPECT_EQ(d[1]["priorCell"], 5);
    // The colours are what the refusal protects; they must be the same as before the click.
    EXPECT_EQ(d[1]["colours"], d[0]["colours"]);
}

TEST(ScriptRun, PointerMovesArePrintedInClientPoints) {
    // Puzzle 2 starts with no red cell, so a click on cell 3 restarts it and the pointer goes to
    // the middle of cell 0 before the click's sound.
    ScriptOutput run = runScript("new-player 1\npuzzle 2\nclick left 300 10\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(eventTrail(run),
              (std::vector<std::string>{"cursor 50 50", "sound IDS_CLICK", "dump"}));
    // Checks outside the project read these lines as they stand.
    ASSERT_GE(run.lines.size(), 2u);
    // Compared as text, since eventTrail would hide a change in the spacing or in the order of the
    // keys.
    EXPECT_EQ(run.lines[0], R"({"event":"cursor","x":50,"y":50})");
    EXPECT_EQ(run.lines[1], R"({"event":"sound","name":"IDS_CLICK"})");
}

TEST(ScriptRun, TickOutsideTheFinalExamChangesNothing) {
    ScriptOutput run = runScript("new-player 3\npuzzle 1\ndump\ntick\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<Json> d = dumps(run);
    ASSERT_EQ(d.size(), 2u);
    // Whole objects are compared, so a tick that touched any printed field would fail here.
    EXPECT_EQ(d[0], d[1]);
}

TEST(ScriptRun, StandardInputWorksAsAFile) {
    const std::string script = "new-player 42\npuzzle 1\nclick left 10 10\ndump\n";
    ScriptOutput fromFile = runScript(script);
    // The program is given - as its script and play.qs as its standard input, so the same text
    // takes the other way in.
    ScriptOutput fromStdin = runScript(script, Input::StandardInput);
    ASSERT_EQ(fromFile.status, 0) << fromFile.errors;
    ASSERT_EQ(fromStdin.status, 0) << fromStdin.errors;
    EXPECT_EQ(fromFile.lines, fromStdin.lines);
    // One line for the click's sound and one for the dump, so the equal outputs above are not both
    // empty.
    EXPECT_EQ(fromStdin.lines.size(), 2u);
}

TEST(ScriptRun, BlankLinesAndCommentsAreSkippedAndLastLineNeedsNoNewline) {
    ScriptOutput run = runScript("# a new player\n\n   \nnew-player 9 # clock\n\t# nothing\ndump");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(dumps(run).size(), 1u);
    // Skipped lines must pass without a word on standard error either.
    EXPECT_TRUE(run.errors.empty());
}

TEST(ScriptRun, CommandsBeforeANewPlayerDoNotCrash) {
    // Nothing has been set up: the engine's first state, all zero.
    ScriptOutput run =
        runScript("dump\nclick left 10 10\nclick right 390 390\ntick\npuzzle " +
                  std::to_string(finalExamIndex()) + "\ntick\nclick left 200 200\ndump\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    // The second dump is the last line of the script, so finding two shows that the run got to its
    // end.
    EXPECT_EQ(dumps(run).size(), 2u);
}

// The error is the message alone. The tests put the program's name and the line number in front
// and a newline behind, as the same table form serves scripts where the bad line is the fourth and
// where it is the fifth.
struct BadLine {
    std::string line;
    std::string error;
};

// Every way a line can be wrong. Each is line 4 of a script whose first lines already printed
// something; a bad click line would have made a sound had any of it run.
const BadLine BAD_LINES[] = {
    {"clik left 10 10", "unknown command 'clik'"},
    {"click left 10", "click: missing argument Y"},
    {"click left 10 10 10", "click: extra argument '10'"},
    {"click left 10 ten", "click: Y is not a number: 'ten'"},
    {"click up 10 10", "click: BUTTON must be left or right, not 'up'"},
    {"click left 10 396", "click: point off the board (0..395): Y = 396"},
    {"click right 1000 10", "click: point off the board (0..395): X = 1000"},
    {"puzzle " + std::to_string(PUZZLE_COUNT), "puzzle: N out of range 0.." +
                                                   std::to_string(PUZZLE_COUNT - 1) + ": " +
                                                   std::to_string(PUZZLE_COUNT)},
    {"puzzle", "puzzle: missing argument N"},
    {"new-player 4294967296", "new-player: TICK out of range 0..4294967295: 4294967296"},
    {"new-player soon", "new-player: TICK is not a number: 'soon'"},
    {"dump all", "dump: extra argument 'all'"},
    {"tick 5", "tick: extra argument '5'"},
    {"pixel 10", "pixel: missing argument Y"},
    {"pixel ten 10", "pixel: X is not a number: 'ten'"},
    {"pixel -1 10", "pixel: X out of range 0..9999: -1"},
    {"screenshot", "screenshot: missing argument FILE"},
    {"screenshot ../up.png",
     "screenshot: FILE must be a plain file name in the working directory, not '../up.png'"},
    {"screenshot /tmp/x.png",
     "screenshot: FILE must be a plain file name in the working directory, not '/tmp/x.png'"},
    {"screenshot sub/x.png",
     "screenshot: FILE must be a plain file name in the working directory, not 'sub/x.png'"},
    {"wait", "wait: missing argument MS"},
    {"wait 1s", "wait: MS is not a number: '1s'"},
    {"wait 86400001", "wait: MS out of range 0..86400000: 86400001"},
    {"press 1", "press: only after launch"},
    {"mouse left 10 10", "mouse: only after launch"},
    {"launch speed=2", "launch: unknown option 'speed=2' (tick=, time=, work-area=, depth=)"},
    {"launch tick=soon", "launch: tick must be a number 0..4294967295, not 'soon'"},
    {"type \"open", "unterminated quote"},
};

TEST(ScriptRun, BadLineStopsTheRunBeforeItRuns) {
    for (const BadLine& bad : BAD_LINES) {
        ScriptOutput run = runScript("new-player 1\npuzzle 1\ndump\n" + std::string(bad.line) +
                                     "\ndump\nclick left 10 10\n");
        EXPECT_EQ(run.status, 2) << bad.line;
        EXPECT_EQ(run.errors, "quorb-script: line 4: " + std::string(bad.error) + "\n") << bad.line;
        EXPECT_EQ(eventTrail(run), std::vector<std::string>{"dump"}) << bad.line;
    }
}

TEST(ScriptRun, BadLineAfterLaunchStopsTheRunBeforeTheProgramStarts) {
    // These lines are read as they stand after a launch. The first three are known commands
    // refused for their place, the others have a wrong argument.
    const BadLine after[] = {
        {"click left 10 10", "click: not available after launch"},
        {"new-player 1", "new-player: not available after launch"},
        {"launch", "launch: the program is already running"},
        {"expect-dialog IDD_puzzle", "expect-dialog: NAME must be an IDD_ name or message-box, "
                                     "not 'IDD_puzzle'"},
        {"key F13", "key: unknown key 'F13'"},
        {"char 0", "char: CODE out of range 1..255: 0"},
        {"mouse middle 1 1", "mouse: BUTTON must be left or right, not 'middle'"},
        {"menu 0", "menu: ID out of range 1..65535: 0"},
        {"type \"\"", "type: TEXT is empty"},
    };
    for (const BadLine& bad : after) {
        ScriptOutput run =
            runScript("new-player 1\ndump\nlaunch\ndump\n" + std::string(bad.line) + "\nclose\n");
        EXPECT_EQ(run.status, 2) << bad.line;
        EXPECT_EQ(run.errors, "quorb-script: line 5: " + std::string(bad.error) + "\n") << bad.line;
        EXPECT_EQ(eventTrail(run), std::vector<std::string>{"dump"}) << bad.line;
    }
}

TEST(ScriptRun, BadLineOnStandardInputCountsLinesToo) {
    ScriptOutput run = runScript("# first\n\nnew-player 1\nfly\n", Input::StandardInput);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "quorb-script: line 4: unknown command 'fly'\n");
    EXPECT_TRUE(run.lines.empty());
}

TEST(ScriptRun, MissingScriptOrArgumentIsAnError) {
    // The command is built by hand here, because runScript passes exactly one script that exists.
    // The four cases can share the folder, as the shell empties out.txt and errors.txt each time
    // it opens them.
    TempFolder dir("quorb-script");
    const std::string cd = "cd '" + dir.path().string() + "' && '" QUORB_SCRIPT_PATH "'";
    struct Case {
        std::string arguments;
        std::string message;
    };
    // The arguments start with a blank since they are put right behind the quoted program path.
    // The dot names a folder, which must be refused with the same message as a missing file.
    const Case cases[] = {
        {" no-such.qs", "quorb-script: cannot open script 'no-such.qs'"},
        {" .", "quorb-script: cannot open script '.'"},
        {"", "usage: quorb-script SCRIPT"},
        {" a.qs b.qs", "usage: quorb-script SCRIPT"},
    };
    for (const Case& c : cases) {
        std::string command = cd + c.arguments + " > out.txt 2> errors.txt";
        int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so it must be known that the
        // process ended by itself before the code is taken out.
        ASSERT_TRUE(WIFEXITED(raw)) << c.arguments;
        EXPECT_EQ(WEXITSTATUS(raw), 2) << c.arguments;
        // rfind from position 0 can match only at the start, so this asks whether the text begins
        // with the message; more may follow it, such as the rest of the usage.
        EXPECT_EQ(fileText(dir.path() / "errors.txt").rfind(c.message, 0), 0u)
            << c.arguments << ": " << fileText(dir.path() / "errors.txt");
        // Complaints belong on standard error; a program reading the output must find nothing
        // there.
        EXPECT_TRUE(fileText(dir.path() / "out.txt").empty()) << c.arguments;
    }
}

} // namespace
