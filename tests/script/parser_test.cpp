// The script language on its own: what each line means, and what is wrong with a bad one.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tools/quorb-script/script_parser.h"

namespace {

TEST(ScriptParser, ReadsEveryCommand) {
    ParsedLine p = parseScriptLine("new-player 4294967295");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::NewPlayer);
    EXPECT_EQ(p.command.tick, 4294967295u);

    p = parseScriptLine("puzzle 21");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Puzzle);
    EXPECT_EQ(p.command.puzzle, 21);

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

TEST(ScriptParser, SpacesAndCommentsAreNotCommands) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"}) {
        ParsedLine p = parseScriptLine(line);
        EXPECT_TRUE(p.ok) << line;
        EXPECT_EQ(p.command.kind, ScriptCommandKind::Blank) << line;
    }
    ParsedLine p = parseScriptLine("  click\tleft  10 20   # cell 0\r");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Click);
    EXPECT_EQ(p.command.x, 10);
    EXPECT_EQ(p.command.y, 20);
    p = parseScriptLine("dump#no space needed");
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.command.kind, ScriptCommandKind::Dump);
}

struct BadLine {
    const char* line;
    const char* error;
};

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
    {"puzzle 22", "puzzle: N out of range 0..21: 22"},
    {"puzzle -1", "puzzle: N out of range 0..21: -1"},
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
};

TEST(ScriptParser, BadLinesSayWhatIsWrong) {
    for (const BadLine& bad : BAD_LINES) {
        ParsedLine p = parseScriptLine(bad.line);
        EXPECT_FALSE(p.ok) << bad.line;
        EXPECT_EQ(p.error, bad.error) << bad.line;
    }
}

// Any bytes at all give either a command or a message, never a crash or an empty complaint.
TEST(ScriptParser, SurvivesArbitraryBytes) {
    std::mt19937 random(7);
    static const char letters[] = "clickleftrightpuzzledumpticknew-player0123456789 -#\t\r\0\xff";
    const std::string alphabet(letters, sizeof letters - 1);
    for (int round = 0; round < 20000; ++round) {
        std::string line;
        int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            line += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                      : alphabet[random() % alphabet.size()];
        }
        ParsedLine p = parseScriptLine(line);
        if (!p.ok) {
            EXPECT_FALSE(p.error.empty()) << line;
        } else if (p.command.kind == ScriptCommandKind::Click) {
            EXPECT_GE(p.command.x, 0);
            EXPECT_LT(p.command.x, SCRIPT_BOARD_SIZE);
            EXPECT_GE(p.command.y, 0);
            EXPECT_LT(p.command.y, SCRIPT_BOARD_SIZE);
        } else if (p.command.kind == ScriptCommandKind::Puzzle) {
            EXPECT_GE(p.command.puzzle, 0);
            EXPECT_LE(p.command.puzzle, 21);
        }
    }
}

} // namespace
