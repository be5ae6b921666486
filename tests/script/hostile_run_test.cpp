// quorb-script given what a careless or hostile script holds: bytes that are not UTF-8, endless
// lines, control characters in what it quotes back, a long wait, keys that make characters. The
// runner never aborts, and every line it prints is JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/puzzles.h"
#include "tests/script/script_run.h"

namespace {

// Every line parses (a line that is not valid UTF-8 JSON throws here), and the run neither
// aborted nor crashed.
void expectCleanOutput(const ScriptOutput& run) {
    EXPECT_TRUE(run.status == 0 || run.status == 1 || run.status == 2) << run.status;
    for (const std::string& line : run.lines)
        EXPECT_NO_THROW(Json::parse(line)) << line;
}

TEST(ScriptHostile, AnErrorLineQuotesLittleAndEscapesControlCharacters) {
    struct Case {
        const char* what;
        std::string word;
        std::string shown; // what the error line quotes
    };
    const Case cases[] = {
        {"escape sequence", "\x1b[2Jboom", "'\\x1b[2Jboom'"},
        {"bell and delete", "a\x07z\x7f", "'a\\x07z\\x7f'"},
        {"a megabyte", std::string(1 << 20, 'x'), ""},
        {"a long word", std::string(200, 'y'), "'" + std::string(80, 'y') + "...'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptOutput run = runScript(c.word + "\n");
        EXPECT_EQ(run.status, 2);
        ASSERT_FALSE(run.errors.empty());
        EXPECT_LE(run.errors.size(), 200u) << "one short line";
        EXPECT_EQ(run.errors.find('\x1b'), std::string::npos);
        EXPECT_EQ(run.errors.find('\x07'), std::string::npos);
        if (!c.shown.empty()) {
            EXPECT_NE(run.errors.find(c.shown), std::string::npos) << run.errors;
        } else {
            EXPECT_EQ(run.errors,
                      "quorb-script: line 1: the line is longer than 4096 characters\n");
        }
    }
}

TEST(ScriptHostile, AScriptWithoutLineEndsStopsAtTheLimit) {
    // As /dev/zero would be: a stream of NULs and no line end; the runner reads no further
    // than one line's limit, and says so.
    TempFolder dir("quorb-script");
    writeText(dir.path() / "zeros", std::string(3 << 20, '\0'));
    std::string command =
        "cd '" + dir.path().string() + "' && '" QUORB_SCRIPT_PATH "' zeros > out.txt 2> err.txt";
    int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    EXPECT_EQ(fileText(dir.path() / "err.txt"),
              "quorb-script: line 1: the line is longer than 4096 characters\n");
    EXPECT_EQ(fileText(dir.path() / "out.txt"), "");
}

TEST(ScriptHostile, Latin1TextIsPrintedAsTheCharactersItIs) {
    // A name typed with a Latin-1 byte, the same character by its code, and a file in the folder
    // whose name is not UTF-8: each goes out as valid JSON, the é as U+00E9.
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"type", "launch\nexpect-dialog IDD_PLAYER\ntype Zo\xeb\ndump-dialog\nkey Escape\n"},
        {"char", "launch\nexpect-dialog IDD_PLAYER\ntype Zo\nchar 235\ndump-dialog\nkey Escape\n"},
        {"file name", "launch\nexpect-dialog IDD_PLAYER\ntype Zo\xeb\nkey Return\n"
                      "expect-dialog IDD_PUZZLE\nkey Escape\nclose\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir("quorb-script");
        writeText(dir.path() / "caf\xe9.txt", "not ours");
        ScriptOutput run = runScriptIn(dir.path(), c.script);
        expectCleanOutput(run);
        EXPECT_EQ(run.status, 0) << run.errors;
        bool seen = false;
        for (const std::string& line : run.lines)
            seen = seen || line.find("Zo\xc3\xab") != std::string::npos;
        EXPECT_TRUE(seen) << "the name as UTF-8 somewhere in the output";
    }
}

TEST(ScriptHostile, PrintableKeysMakeTheirCharacters) {
    struct Case {
        const char* keys;
        const char* typed;
    };
    const Case cases[] = {
        {"key a\nkey shift+b\nkey 1\nkey Space\nkey 2\n", "aB1 2"},
        {"key ctrl+a\nkey alt+b\nkey F1\nkey c\n", "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ScriptOutput run = runScript(std::string("launch\nexpect-dialog IDD_PLAYER\n") + c.keys +
                                     "dump-dialog\nkey Escape\n");
        expectCleanOutput(run);
        std::vector<Json> dialogs = eventsOf(run, "dialog");
        ASSERT_EQ(dialogs.size(), 1u) << run.errors;
        std::string field;
        for (const Json& control : dialogs[0]["controls"])
            if (control["kind"] == "combobox") field = control["text"];
        EXPECT_EQ(field, c.typed);
    }
}

TEST(ScriptHostile, ADayLongWaitGoesFromTimerToTimer) {
    // The Final Exam's timer ticks all along; the wait takes its ticks, not a look at the folder
    // every 10 ms of a whole day.
    ScriptOutput run = runScript("new-player 22\npuzzle " + std::to_string(finalExamIndex()) +
                                 "\nwait 86400000\ndump\n");
    expectCleanOutput(run);
    EXPECT_EQ(run.status, 0) << run.errors;
    ScriptOutput launched = runScript("launch\nexpect-dialog IDD_PLAYER\nwait 3600000\n"
                                      "key Escape\n");
    expectCleanOutput(launched);
    EXPECT_EQ(launched.status, 0) << launched.errors;

    // With no timer due, a wait is over at once however long it is: a year of days costs as good
    // as nothing, where steps of 10 ms would take minutes of processor time and be stopped.
    std::string year = "new-player 1\n";
    for (int day = 0; day < 365; ++day)
        year += "wait 86400000\n";
    ScriptOutput idle = runScriptWithin(60, year + "dump\n");
    expectCleanOutput(idle);
    EXPECT_EQ(idle.status, 0) << "stopped before the year was over: " << idle.errors;
    EXPECT_EQ(dumps(idle).size(), 1u);
}

} // namespace
