// The script language on its own: what each line means, and what is wrong with a bad one.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/state.h"
#include "tools/quorb-script/script_parser.h"

namespace {

// Hands one line at a time to parseScriptLine and checks the ParsedLine that comes back: ok with
// the kind and the fields which that kind fills, or not ok with the exact message. No script is
// run here and no game is set up. Calls without a ScriptMode read the line as it stands before a
// launch; the actions inside the launched program need ScriptMode::Launched. Good lines come
// first, then a table of bad lines with their messages, then random bytes that must end in one of
// the two outcomes.
TEST(ScriptParser, ReadsEveryCommand) {
    ParsedLine p = parseScriptLine("new-player 4294967295");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::NewPlayer);
    EXPECT_EQ(p.command.tick, 4294967295u);

    // Every puzzle of the table can be chosen, the last one too.
    p = parseScriptLine("puzzle " + std::to_string(PUZZLE_COUNT - 1));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Puzzle);
    EXPECT_EQ(p.command.puzzle, PUZZLE_COUNT - 1);

    // 0 and 395 are the two ends of the board's range, and the next click has them the other way
    // round. As x and y differ in both, a parser that swapped them would fail here.
    p = parseScriptLine("click left 0 395");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Click);
    EXPECT_TRUE(p.command.left);
    EXPECT_EQ(p.command.x, 0);
    EXPECT_EQ(p.command.y, 395);

    p = parseScriptLine("click right 395 7");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_FALSE(p.command.left);
    EXPECT_EQ(p.command.x, 395);
    EXPECT_EQ(p.command.y, 7);

    EXPECT_EQ(parseScriptLine("tick").command.kind, ScriptCommandKind::Tick);
    EXPECT_EQ(parseScriptLine("dump").command.kind, ScriptCommandKind::Dump);
}

TEST(ScriptParser, ReadsTheBoardAndTimeCommands) {
    // The range of pixel is 0..9999, wider than the 0..395 of click, so both of its ends are tried
    // here.
    ParsedLine p = parseScriptLine("pixel 0 9999");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Pixel);
    EXPECT_EQ(p.command.x, 0);
    EXPECT_EQ(p.command.y, 9999);
    p = parseScriptLine("screenshot board-1.png");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Screenshot);
    EXPECT_EQ(p.command.text, "board-1.png");
    // 86400000 ms is 24 * 60 * 60 * 1000, one whole day, and the longest wait a line may ask for.
    p = parseScriptLine("wait 86400000");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Wait);
    EXPECT_EQ(p.command.ms, 86400000u);
    // These three work before and after a launch alike.
    for (const char* line : {"dump", "pixel 1 1", "wait 0"})
        EXPECT_TRUE(parseScriptLine(line, ScriptMode::Launched).ok) << line;
}

TEST(ScriptParser, ReadsLaunchAndItsOptions) {
    ParsedLine p = parseScriptLine("launch");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Launch);
    // With no options the four has flags stay false. They are how a setting left out is told from
    // one that was given.
    EXPECT_FALSE(p.command.launch.hasTick || p.command.launch.hasTime ||
                 p.command.launch.hasWorkArea || p.command.launch.hasDepth);
    // The options may come in any order: depth is first here and tick last. 2024 is a leap year,
    // so 29 February is a real date; the same day in 2023 is among the bad lines below.
    p = parseScriptLine(
        "launch depth=15 work-area=869x680 time=2024-02-29T23:59:58 tick=4294967295");
    ASSERT_TRUE(p.ok) << p.error;
    // A reference into p, so p must not be assigned again while s is still read.
    const LaunchSettings& s = p.command.launch;
    EXPECT_TRUE(s.hasTick && s.hasTime && s.hasWorkArea && s.hasDepth);
    EXPECT_EQ(s.tick, 4294967295u);
    EXPECT_EQ(s.depth, 15);
    EXPECT_EQ(s.workAreaWidth, 869);
    EXPECT_EQ(s.workAreaHeight, 680);
    EXPECT_EQ(s.year, 2024);
    EXPECT_EQ(s.month, 2);
    EXPECT_EQ(s.day, 29);
    EXPECT_EQ(s.hour, 23);
    EXPECT_EQ(s.minute, 59);
    EXPECT_EQ(s.second, 58);
}

TEST(ScriptParser, ReadsThePlayersActionsInsideTheProgram) {
    struct KeyCase {
        const char* line;
        int key;
        int modifiers;
    };
    // The modifiers add up as bits: shift is 1, ctrl is 2 and alt is 4, so ctrl+shift gives 3.
    // Keys are Windows virtual-key codes: F1 is 112, and F12 is 112 + 11 = 123. A letter has the
    // code of its capital, so ctrl+c must give 'C' although the script has a small c. Names need
    // no capital either, as escape shows.
    const KeyCase keys[] = {
        {"key F1", 112, 0},     {"key F12", 123, 0},     {"key Return", 13, 0},
        {"key escape", 27, 0},  {"key Tab", 9, 0},       {"key shift+Tab", 9, 1},
        {"key ctrl+c", 'C', 2}, {"key alt+F4", 115, 4},  {"key ctrl+shift+7", '7', 3},
        {"key Down", 40, 0},    {"key Backspace", 8, 0}, {"key Space", 32, 0},
    };
    for (const KeyCase& k : keys) {
        // These commands are refused before a launch, so the mode has to be passed for the line to
        // be read at all.
        ParsedLine p = parseScriptLine(k.line, ScriptMode::Launched);
        ASSERT_TRUE(p.ok) << k.line << ": " << p.error;
        EXPECT_EQ(p.command.kind, ScriptCommandKind::Key);
        EXPECT_EQ(p.command.key, k.key) << k.line;
        EXPECT_EQ(p.command.modifiers, k.modifiers) << k.line;
    }
    // With the C++ escapes taken away, the quoted word ends in two backslashes, a blank, a
    // backslash and a quote. Inside quotes the leading blanks and the # are kept, a doubled
    // backslash becomes one, and a backslash before a quote keeps that quote from ending the word.
    // The # after the closing quote starts a comment as usual.
    ParsedLine p = parseScriptLine("type \"   Bob # not a comment \\\\ \\\"\"  # a comment",
                                   ScriptMode::Launched);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Type);
    EXPECT_EQ(p.command.text, "   Bob # not a comment \\ \"");
    // Quotes are needed only for text with blanks or special characters; a plain word is taken as
    // it is.
    p = parseScriptLine("type Anna", ScriptMode::Launched);
    EXPECT_EQ(p.command.text, "Anna");
    p = parseScriptLine("expect-dialog IDD_PLAYER", ScriptMode::Launched);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.text, "IDD_PLAYER");
    // The one name accepted without the IDD_ prefix.
    p = parseScriptLine("expect-dialog message-box", ScriptMode::Launched);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.text, "message-box");
    // 791 lies far beyond the board's last point, 395: mouse is not held to the range of click.
    p = parseScriptLine("mouse right 791 0", ScriptMode::Launched);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_FALSE(p.command.left);
    EXPECT_EQ(p.command.x, 791);
    // press, menu and char share the field id, so the kind has to be looked at before id means
    // anything.
    p = parseScriptLine("press 1001", ScriptMode::Launched);
    EXPECT_EQ(p.command.id, 1001);
    p = parseScriptLine("menu 40012", ScriptMode::Launched);
    EXPECT_EQ(p.command.id, 40012);
    p = parseScriptLine("char 233", ScriptMode::Launched);
    EXPECT_EQ(p.command.id, 233);
    for (const char* line : {"dump-dialog", "dump-menu", "close"})
        EXPECT_TRUE(parseScriptLine(line, ScriptMode::Launched).ok) << line;
}

TEST(ScriptParser, SpacesAndCommentsAreNotCommands) {
    // The lone carriage return is what is left of an empty line when a script with Windows line
    // ends is split at the newlines.
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
        ParsedLine p = parseScriptLine(line);
        EXPECT_TRUE(p.ok) << line;
        EXPECT_EQ(p.command.kind, ScriptCommandKind::Blank) << line;
    }
    // Tabs and runs of blanks part the words just as one blank does, and the carriage return at
    // the end goes away with the comment.
    ParsedLine p = parseScriptLine("  click\tleft  10 20   # cell 0\r");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Click);
    EXPECT_EQ(p.command.x, 10);
    EXPECT_EQ(p.command.y, 20);
    // A # outside quotes ends the word before it, so the command is still dump.
    p = parseScriptLine("dump#no space needed");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Dump);
}

// Strings rather than character pointers, because some entries are put together from PUZZLE_COUNT.
struct BadLine {
    std::string line;
    std::string error;
};

// Several entries fix which complaint wins. A minus sign with digits is a number out of range,
// while +5 and a lone minus are no numbers. Twenty nines do not fit in 64 bits and must still be
// reported as out of range, digits intact. A time with a blank in it is cut there, so the message
// quotes the date alone. 0x600 is read as width 0 and height 600, not as a hexadecimal number.
// Command names must match in case, hence Dump is unknown.
const BadLine BAD_LINES[] = {
    {"jump", "unknown command 'jump'"},
    {"Dump", "unknown command 'Dump'"},
    {"dump 1", "dump: extra argument '1'"},
    {"tick now", "tick: extra argument 'now'"},
    {"new-player", "new-player: missing argument TICK"},
    {"new-player 1 2", "new-player: extra argument '2'"},
    {"new-player -1", "new-player: TICK out of range 0..4294967295: -1"},
    {"new-player 4294967296", "new-player: TICK out of range 0..4294967295: 4294967296"},
    {"new-player 99999999999999999999",
     "new-player: TICK out of range 0..4294967295: 99999999999999999999"},
    {"new-player 12ms", "new-player: TICK is not a number: '12ms'"},
    {"new-player +5", "new-player: TICK is not a number: '+5'"},
    {"new-player -", "new-player: TICK is not a number: '-'"},
    {"puzzle", "puzzle: missing argument N"},
    {"puzzle " + std::to_string(PUZZLE_COUNT), "puzzle: N out of range 0.." +
                                                   std::to_string(PUZZLE_COUNT - 1) + ": " +
                                                   std::to_string(PUZZLE_COUNT)},
    {"puzzle -1", "puzzle: N out of range 0.." + std::to_string(PUZZLE_COUNT - 1) + ": -1"},
    {"puzzle 1.5", "puzzle: N is not a number: '1.5'"},
    {"puzzle 0x3", "puzzle: N is not a number: '0x3'"},
    {"click", "click: missing argument BUTTON"},
    {"click left", "click: missing argument X"},
    {"click left 5", "click: missing argument Y"},
    {"click left 5 5 5", "click: extra argument '5'"},
    {"click middle 5 5", "click: BUTTON must be left or right, not 'middle'"},
    {"click 5 5 left", "click: BUTTON must be left or right, not '5'"},
    {"click left five 5", "click: X is not a number: 'five'"},
    {"click left 396 5", "click: point off the board (0..395): X = 396"},
    {"click left 5 396", "click: point off the board (0..395): Y = 396"},
    {"click right -1 0", "click: point off the board (0..395): X = -1"},
    {"pixel 10000 0", "pixel: X out of range 0..9999: 10000"},
    {"screenshot .",
     "screenshot: FILE must be a plain file name in the working directory, not '.'"},
    {"screenshot a..b",
     "screenshot: FILE must be a plain file name in the working directory, not 'a..b'"},
    {"screenshot a\\b",
     "screenshot: FILE must be a plain file name in the working directory, not 'a\\b'"},
    {"screenshot \"\"",
     "screenshot: FILE must be a plain file name in the working directory, not ''"},
    {"wait -5", "wait: MS out of range 0..86400000: -5"},
    {"launch tick", "launch: tick needs =VALUE"},
    {"launch tick=1 tick=2", "launch: tick given twice"},
    {"launch tick=-1", "launch: tick must be a number 0..4294967295, not '-1'"},
    {"launch time=2023-02-29T00:00:00",
     "launch: time must be a date and time YYYY-MM-DDTHH:MM:SS, not '2023-02-29T00:00:00'"},
    {"launch time=2024-01-01 12:00:00",
     "launch: time must be a date and time YYYY-MM-DDTHH:MM:SS, not '2024-01-01'"},
    {"launch time=2024-13-01T00:00:00",
     "launch: time must be a date and time YYYY-MM-DDTHH:MM:SS, not '2024-13-01T00:00:00'"},
    {"launch work-area=1024", "launch: work-area must be WIDTHxHEIGHT, each 1..16384, not '1024'"},
    {"launch work-area=0x600",
     "launch: work-area must be WIDTHxHEIGHT, each 1..16384, not '0x600'"},
    {"launch depth=33", "launch: depth must be bits per pixel 1..32, not '33'"},
    {"launch 5", "launch: unknown option '5' (tick=, time=, work-area=, depth=)"},
    {"key F1", "key: only after launch"},
    {"dump-dialog", "dump-dialog: only after launch"},
    {"close", "close: only after launch"},
    {"type \"a\"b", "a quoted word must end at a blank"},
};

TEST(ScriptParser, BadLinesSayWhatIsWrong) {
    for (const BadLine& bad : BAD_LINES) {
        // No mode is passed, which is why key, dump-dialog and close are refused here.
        ParsedLine p = parseScriptLine(bad.line);
        EXPECT_FALSE(p.ok) << bad.line;
        // The whole text is compared. It carries no line number; that is put in front when a
        // script is run.
        EXPECT_EQ(p.error, bad.error) << bad.line;
    }
}

// Any bytes at all give either a command or a message, never a crash or an empty complaint.
TEST(ScriptParser, SurvivesArbitraryBytes) {
    // The fixed seed gives the same 20000 lines on each run, so a failure can be repeated.
    std::mt19937 random(7);
    static const char letters[] = "clickleftrightpuzzledumpticknew-player0123456789 -#\t\r\0\xff";
    // The length is passed because the letters hold a zero byte, at which a string made from the
    // pointer alone would end. The 1 taken off is the terminator of the literal.
    const std::string alphabet(letters, sizeof letters - 1);
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        // Lengths run from 0 to 39, so empty lines come up too.
        int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            // About one byte in four may have any value; the rest come from the characters of real
            // commands, which gives the parser more to work on than pure noise.
            line += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                      : alphabet[random() % alphabet.size()];
        }
        ParsedLine p = parseScriptLine(line);
        if (!p.ok) {
            EXPECT_FALSE(p.error.empty()) << line;
        } else if (p.command.kind == ScriptCommandKind::Click) {
            // An accepted click must already lie on the board, so whoever runs the command can
            // rely on the range.
            EXPECT_GE(p.command.x, 0);
            EXPECT_LT(p.command.x, SCRIPT_BOARD_SIZE);
            EXPECT_GE(p.command.y, 0);
            EXPECT_LT(p.command.y, SCRIPT_BOARD_SIZE);
        } else if (p.command.kind == ScriptCommandKind::Puzzle) {
            EXPECT_GE(p.command.puzzle, 0);
            EXPECT_LT(p.command.puzzle, PUZZLE_COUNT);
        }
    }
}

} // namespace
