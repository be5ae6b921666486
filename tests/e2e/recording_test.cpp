// A movie recorded through the real program: the header is the profile as recording began, the
// event file holds marks, keys and commentary, and stopping brings the game back to that start.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/script/script_run.h"

namespace {

std::string record(int kind, int a1, int a2 = 0, int a3 = 0) {
    char text[40];
    std::snprintf(text, sizeof text, "%05d %04d %04d %04d %04d %04d\r\n", 0, kind, a1, a2, a3, 0);
    return text;
}

// Only the play state a profile keeps, without the caption.
Json played(const Json& dump) {
    Json j;
    for (const char* key :
         {"puzzleIndex", "clickCount", "unlockedCount", "tiles", "colours", "solved", "allSolved"})
        j[key] = dump[key];
    return j;
}

TEST(Recording, MarksKeysAndCommentaryThenTheGameGoesBackToWhereItBegan) {
    TempFolder dir("quorb-script");
    ScriptOutput run = runScriptIn(
        dir.path(), "launch tick=5000 time=2026-06-01T08:30:00\n"
                    "expect-dialog IDD_PLAYER\n"
                    "type Ann\n"
                    "key Return\n"
                    "expect-dialog IDD_PUZZLE\n"
                    "key Escape\n"
                    "mouse right 10 10     # a click before (refused, but counted), kept\n"
                    "dump\n"
                    "key ctrl+c            # recording starts\n"
                    "pointer 150 160       # cell (1, 1), centre\n"
                    "char 7                # Ctrl+G\n"
                    "pointer 10 50         # cell (0, 0), left\n"
                    "char 7\n"
                    "pointer 395 395       # cell (3, 3), on a diagonal: right\n"
                    "char 7\n"
                    "type -\n"
                    "key Escape\n"
                    "char 10               # commentary\n"
                    "expect-dialog IDD_CAPTURE\n"
                    "press 1\n"
                    "mouse right 110 10    # play that is dropped\n"
                    "mouse right 210 10\n"
                    "dump\n"
                    "key ctrl+c            # stops: back to the start\n"
                    "dump\n"
                    "key ctrl+c            # a second recording\n"
                    "type x\n"
                    "key ctrl+c\n"
                    "dump\n"
                    "close\n");
    ASSERT_EQ(run.status, 0) << run.errors;

    // Starting writes the player's own file and the header, both whole profiles. The movie is
    // named after the player and the moment the first recording began.
    const std::string movie = "Ann_20260601_083000";
    std::vector<Json> files = eventsOf(run, "file");
    int movs = 0;
    for (const Json& f : files) {
        if (f["name"] == movie + ".mov") {
            ++movs;
            EXPECT_EQ(f["size"], 556);
        }
        if (f["name"] == "Ann.ply") {
            EXPECT_EQ(f["size"], 556);
        }
    }
    EXPECT_GE(movs, 1);

    std::vector<Json> d = dumps(run);
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["clickCount"], 1);
    EXPECT_NE(played(d[1]), played(d[0])) << "the play while recording changed nothing";
    EXPECT_EQ(played(d[2]), played(d[0]));
    EXPECT_EQ(played(d[3]), played(d[0]));

    std::string expected = record(2, 1, 1, 5) + record(2, 0, 0, 3) + record(2, 3, 3, 1) +
                           record(3, 45) + record(3, 27) + record(4, 10) + "\r\n\r\n\r\n\r\n\r\n" +
                           record(3, 120);
    EXPECT_EQ(fileText(dir.path() / (movie + ".cap")), expected);
    // The header is the profile as both recordings began; the game went back to it each time
    // and quit from there.
    std::string header = fileText(dir.path() / (movie + ".mov"));
    EXPECT_EQ(header.size(), 556u);
    EXPECT_EQ(header, fileText(dir.path() / "Ann.ply"));
}

// The pointer is placed on the main window only, as mouse clicks are.
TEST(Recording, APointerOffTheMainWindowFailsTheRun) {
    const struct {
        const char* script;
        const char* error;
    } failures[] = {
        {"launch\npointer 1 1\n", "line 2: pointer: there is no main window"},
        {"launch\ntype Ivo\nkey Return\nkey Escape\npointer 0 396\n",
         "line 5: pointer: (0, 396) lies outside the main window's client area (396 x 396)"},
    };
    for (const auto& f : failures) {
        ScriptOutput run = runScript(f.script);
        EXPECT_EQ(run.status, 1) << f.script;
        EXPECT_EQ(run.errors, "quorb-script: " + std::string(f.error) + "\n") << f.script;
    }
}

} // namespace
