// quorb-script on the drawn board: pixels and screenshots of the main window, virtual time with
// timer 2, and the effects, solves and dialogs a solve brings.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/puzzles.h"
#include "tests/script/script_run.h"

namespace {

const std::string FINAL_EXAM = std::to_string(finalExamIndex());

// Cell colour c is drawn in palette row c + 2.
const int CELL_RGB[][3] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},    {255, 255, 0},
                           {255, 0, 255}, {0, 255, 255}, {127, 127, 127}};

Json rgbOf(int colour) {
    const int* c = CELL_RGB[colour];
    return Json::array({c[0], c[1], c[2]});
}

// Inside the cell's frame, a corner the tile art leaves white, so the cell's colour shows.
int insideX(int cell) {
    return 99 * (cell % 4) + 7;
}
int insideY(int cell) {
    return 99 * (cell / 4) + 7;
}

TEST(ScriptBoard, PixelsShowTheCellsAsDrawn) {
    std::string script = "new-player 5\npuzzle 1\ndump\n";
    for (int cell = 0; cell < 16; ++cell)
        script +=
            "pixel " + std::to_string(insideX(cell)) + " " + std::to_string(insideY(cell)) + "\n";
    // The white border outside the frame, the black frame, then cell 5 after it turned red.
    script += "pixel 1 1\npixel 4 4\nclick left 150 150\npixel 106 106\n";
    ScriptOutput run = runScript(script);
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<Json> d = dumps(run);
    std::vector<Json> pixels = eventsOf(run, "pixel");
    ASSERT_EQ(d.size(), 1u);
    ASSERT_EQ(pixels.size(), 19u);
    for (int cell = 0; cell < 16; ++cell) {
        EXPECT_EQ(pixels[cell]["x"], insideX(cell));
        EXPECT_EQ(pixels[cell]["y"], insideY(cell));
        EXPECT_EQ(pixels[cell]["rgb"], rgbOf(d[0]["colours"][cell].get<int>())) << "cell " << cell;
    }
    EXPECT_EQ(pixels[16]["rgb"], Json::array({255, 255, 255}));
    EXPECT_EQ(pixels[17]["rgb"], Json::array({0, 0, 0}));
    EXPECT_EQ(pixels[18]["rgb"], rgbOf(0));
    // Checks outside the project read these lines as they stand.
    EXPECT_EQ(run.lines[17], R"({"event":"pixel","x":1,"y":1,"rgb":[255,255,255]})");
}

TEST(ScriptBoard, PixelOutsideTheWindowFailsTheRun) {
    ScriptOutput run = runScript("new-player 1\npixel 396 10\ndump\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "quorb-script: line 2: pixel: (396, 10) lies outside the main window's "
                          "client area (396 x 396)\n");
    EXPECT_TRUE(run.lines.empty());
}

// Width and height from a PNG's header chunk.
int pngWord(const std::string& bytes, std::size_t at) {
    int v = 0;
    for (std::size_t i = at; i < at + 4; ++i)
        v = v * 256 + static_cast<unsigned char>(bytes[i]);
    return v;
}

TEST(ScriptBoard, ScreenshotWritesTheBoardAsAPng) {
    TempFolder dir("quorb-script");
    ScriptOutput run = runScriptIn(dir.path(), "new-player 5\npuzzle 1\nscreenshot board.png\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.lines.empty()) << "a screenshot prints nothing";
    std::string png = fileText(dir.path() / "board.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(pngWord(png, 16), 396);
    EXPECT_EQ(pngWord(png, 20), 396);
}

TEST(ScriptBoard, AScreenshotGoesOnlyToANewFileThatIsNoGameFile) {
    // Anything at the name stays as it was, a pipe is never waited on, and the game's own files
    // are never a screenshot's name, even when nothing is there yet.
    struct Case {
        const char* file;
        int plant; // 0 nothing, 1 folder, 2 pipe, 3 link, 4 a profile
        const char* error;
    };
    const Case cases[] = {
        {"taken.png", 1, "screenshot: 'taken.png' is there already"},
        {"pipe.png", 2, "screenshot: 'pipe.png' is there already"},
        {"link.png", 3, "screenshot: 'link.png' is there already"},
        {"Anna.ply", 4, "screenshot: 'Anna.ply' is the name of a game file"},
        {"Quorb.rec", 0, "screenshot: 'Quorb.rec' is the name of a game file"},
        {"Anna_1.cap", 0, "screenshot: 'Anna_1.cap' is the name of a game file"},
        {"Anna.ply.tmp-a1B2c3", 0, "screenshot: 'Anna.ply.tmp-a1B2c3' is the name of a game file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder dir("quorb-script");
        fs::path at = dir.path() / c.file;
        std::string outside = (dir.path() / "outside.txt").string();
        writeText(outside, "keep");
        if (c.plant == 1) fs::create_directory(at);
        if (c.plant == 2) {
            ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
        }
        if (c.plant == 3) fs::create_symlink(outside, at);
        if (c.plant == 4) writeText(at.string(), std::string(556, '\0'));
        ScriptOutput run =
            runScriptIn(dir.path(), std::string("new-player 5\nscreenshot ") + c.file + "\ndump\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, std::string("quorb-script: line 2: ") + c.error + "\n");
        EXPECT_EQ(fileText(outside), "keep");
        if (c.plant == 4) {
            EXPECT_EQ(fileText(at.string()), std::string(556, '\0'));
        }
        if (c.plant == 0) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(at)));
        }
    }
}

int firstWrongCell(const Json& dump) {
    for (int i = 0; i < 16; ++i)
        if (dump["tiles"][i] != i || dump["colours"][i] != 0) return i;
    return 16;
}

TEST(ScriptBoard, WaitDeliversTheFinalExamTimerWhenItFallsDue) {
    // The Final Exam's first tick comes 60 s after it starts, the next ones 20 s apart while
    // cells 0..2 are put right, then 1.5 s apart.
    for (std::uint32_t seed : {5u, 77u, 4321u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ScriptOutput run =
            runScript("new-player " + std::to_string(seed) + "\npuzzle " + FINAL_EXAM +
                      "\ndump\nwait 59999\ndump\nwait 1\ndump\ntick\ndump\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        std::vector<Json> d = dumps(run);
        ASSERT_EQ(d.size(), 4u);
        EXPECT_EQ(d[0]["tiles"], d[1]["tiles"]);
        EXPECT_EQ(d[0]["colours"], d[1]["colours"]);
        int first = firstWrongCell(d[1]);
        ASSERT_LT(first, 16);
        EXPECT_EQ(d[2]["tiles"][first], first);
        EXPECT_EQ(d[2]["colours"][first], 0);
        EXPECT_GT(firstWrongCell(d[2]), first);
        // tick runs the timer's handler at once, whatever the clock says.
        EXPECT_GT(firstWrongCell(d[3]), firstWrongCell(d[2]));
    }
}

TEST(ScriptBoard, WaitSpacesTheTicksAsTheFinalExamSays) {
    // Cell 0 of this scramble is wrong, so after the first tick the next is 20 s away.
    ScriptOutput run = runScript("new-player 5\npuzzle " + FINAL_EXAM +
                                 "\nwait 60000\ndump\nwait 19999\ndump\nwait 1\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<Json> d = dumps(run);
    ASSERT_EQ(d.size(), 3u);
    ASSERT_EQ(firstWrongCell(d[0]), 1) << "the scramble of seed 5 changed";
    EXPECT_EQ(firstWrongCell(d[1]), 1);
    EXPECT_GT(firstWrongCell(d[2]), 1);
}

TEST(ScriptBoard, ASolveReportsItsSolveEffectAndDialog) {
    // Puzzle 0 turns every cell red on a left click; a right click is refused with the shake.
    ScriptOutput run = runScript("new-player 5\nclick right 10 10\nclick left 10 10\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(eventTrail(run),
              (std::vector<std::string>{
                  "effect 2", "sound IDS_NO_NO", "sound IDS_CLICK", "solved 0", "sound IDS_TADA",
                  "effect 5", "dialog-open IDD_PUZZLE", "dialog-close IDD_PUZZLE", "dump"}));
    ASSERT_GE(run.lines.size(), 5u);
    EXPECT_EQ(run.lines[0], R"({"event":"effect","kind":2})");
    EXPECT_EQ(run.lines[3], R"({"event":"solved","puzzleIndex":0})");
    std::vector<Json> opened = eventsOf(run, "dialog-open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["caption"], "Congratulations");
    std::vector<Json> closed = eventsOf(run, "dialog-close");
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_TRUE(closed[0]["result"].is_number_integer());
    std::vector<Json> d = dumps(run);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["puzzleIndex"], 1);
    EXPECT_EQ(d[0]["solved"][0], 1);
}

TEST(ScriptBoard, TheFinalExamSolvesItselfWhileTimePasses) {
    // Left alone long enough, the Final Exam is solved by its timer; with the other puzzles
    // unsolved the missed-puzzles message follows the congratulation.
    ScriptOutput run = runScript("new-player 5\npuzzle " + FINAL_EXAM + "\nwait 400000\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> trail = eventTrail(run);
    const std::vector<std::string> expected = {"solved " + FINAL_EXAM,
                                               "sound IDS_TADA",
                                               "effect 5",
                                               "dialog-open IDD_PUZZLE",
                                               "dialog-close IDD_PUZZLE",
                                               "message-box",
                                               "dialog-close message-box",
                                               "dump"};
    EXPECT_EQ(trail, expected);
    std::vector<Json> box = eventsOf(run, "message-box");
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0]["caption"], "Use Puzzle Menu to locate unsolved puzzles");
    EXPECT_EQ(box[0]["text"], "You have missed some puzzles Grasshopper.\nYou Must complete ALL "
                              "puzzles to solve the Mystery of Quorb.");
    std::vector<Json> d = dumps(run);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["solved"][finalExamIndex()], 1);
    EXPECT_EQ(d[0]["puzzleIndex"], 1) << "the Final Exam wraps round to puzzle 1";
}

} // namespace
