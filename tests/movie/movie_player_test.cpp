// The movie player on movies made by hand, on the headless backend: the pointer, the pages, the
// viewer's keys, damaged movies, and a folder that stays as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <stdlib.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "engine/setup.h"
#include "engine/state.h"
#include "movie/movie_player.h"
#include "movie/movie_view.h"
#include "movie/recorder.h"
#include "platform/draw.h"
#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "players/player_files.h"
#include "resources/game_resources.h"
#include "shell/command_line.h"
#include "shell/movie_start.h"
#include "tests/movie/movie_fixture.h"

namespace {

// The cell goes in as column before row, then the part within the cell. No range is checked here,
// which lets a test write a part that the player must reject.
std::string mark(int column, int row, int part) {
    return record(EVENT_POINTER, column, row, part);
}
std::string key(int code) {
    return record(EVENT_KEY, code);
}
// The record announces how many bytes of text follow it, line ends included: five one-letter lines
// give 5 * 3 = 15. The text comes straight after the record's own CR LF.
std::string page(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return record(EVENT_COMMENTARY, static_cast<int>(text.size())) + text;
}

// A new player's profile at the given puzzle, as the recorder would have saved it.
std::string header(int puzzle = 0, int doubleSize = 0) {
    // Building a header changes the shared player, puzzle and settings state, because the bytes
    // are saved from there. The puzzle index must be set before setupPuzzle, which takes no
    // argument and has only that state to go by.
    resetPlayer();
    puzzleState.puzzleIndex = puzzle;
    puzzleState.unlockedCount = puzzle + 1;
    setupPuzzle();
    playerSettings.doubleSize = doubleSize;
    // The scale is kept in step with the setting, so the shared state agrees with the profile
    // saved from it.
    boardScale = doubleSize ? 2 : 1;
    unsigned char bytes[PLAYER_PROFILE_BYTES];
    savePlayerProfileBytes(bytes);
    // The length is passed explicitly because a profile holds zero bytes, at which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// What the player showed after each record it played.
struct Seen {
    int index;
    std::uint32_t tick;
    std::int32_t tiles[16];
    std::int32_t colours[16];
    Point pointer;
    bool pageShown;
    std::string page[COMMENTARY_LINES];
    std::string keyCap;
    // The window's picture at that moment, kept because the checks run after the player has
    // returned and the window has moved on.
    Surface client;
};
// Filled by noteRecord and read by the tests once the player returns. SetUp empties it, and a test
// that plays several movies has to empty it between them, or the counts and indices would run on.
std::vector<Seen> seen;
// Called by the player through movieRecordPlayed after a record has been played, so it copies the
// state which that record left, before the next one changes it.
void noteRecord(int index) {
    Seen s{};
    s.index = index;
    s.tick = tickCount();
    for (int i = 0; i < 16; ++i) {
        s.tiles[i] = puzzleState.board.tiles[i];
        s.colours[i] = puzzleState.board.colours[i];
    }
    s.pointer = moviePlayback.pointer;
    s.pageShown = moviePlayback.pageShown;
    for (int i = 0; i < COMMENTARY_LINES; ++i)
        s.page[i] = moviePlayback.page[i];
    s.keyCap = moviePlayback.keyCap;
    s.client = windowSurface(movieWindow);
    seen.push_back(std::move(s));
}

// Compares only tiles and colours. Two moments with a different pointer, page or key cap still
// count as the same board.
bool sameBoard(const Seen& a, const Seen& b) {
    for (int i = 0; i < 16; ++i)
        if (a.tiles[i] != b.tiles[i] || a.colours[i] != b.colours[i]) return false;
    return true;
}

// Right and bottom edges are exclusive, and the rectangle must lie within the surface. Each match
// adds one, as the comparison yields 0 or 1.
int countPixels(const Surface& s, Rect r, Colour c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += pixelAt(s, x, y) == c;
    return n;
}

// Letters are smoothed at their edges: their cores are near black.
int darkPixels(const Surface& s, Rect r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            Colour c = pixelAt(s, x, y);
            // The limit is on the sum of the three channels: 60 + 60 + 60 = 180 counts as dark, 70
            // + 70 + 70 = 210 does not.
            n += redOf(c) + greenOf(c) + blueOf(c) < 200;
        }
    return n;
}

// Built on MovieFolderTest rather than RecorderTest, so no main window is open and no player has
// been entered unless a test does it.
class MoviePlayerTest : public MovieFolderTest {
  protected:
    void SetUp() override {
        MovieFolderTest::SetUp();
        registerGameResources();
        seen.clear();
        movieRecordPlayed = noteRecord;
    }
    void TearDown() override {
        // The hook is taken out before the shared state is reset, so it cannot outlive the test
        // that relies on it.
        movieRecordPlayed = nullptr;
        MovieFolderTest::TearDown();
    }

    // Writes the movie and plays it to its end; false when it would not start.
    static bool play(const std::string& head, const std::string& events, bool autoRun = true) {
        // Both files go into the working directory, replacing those of an earlier call, so a test
        // can play several movies in turn.
        writeText("demo.mov", head);
        writeText("demo.cap", events);
        Movie movie;
        std::string problem;
        if (!readMovie("demo", movie, problem)) return false;
        // Returns when the player is done. With autoRun the movie runs through by itself; without
        // it the tests press Esc from an idle hook to close the window.
        runMoviePlayer(std::move(movie), autoRun);
        return true;
    }
};

TEST_F(MoviePlayerTest, ThePointerLandsOnTheMarkedPartOfEachCell) {
    for (int doubled : {0, 1}) {
        SCOPED_TRACE(doubled ? "doubled board" : "single board");
        seen.clear();
        struct {
            int column, row, part;
        } marks[] = {{1, 1, PART_CENTRE}, {0, 0, PART_TOP},  {3, 0, PART_RIGHT},
                     {2, 3, PART_BOTTOM}, {3, 3, PART_LEFT}, {0, 2, PART_CENTRE}};
        std::string events;
        for (const auto& m : marks)
            events += mark(m.column, m.row, m.part);
        // Room for the doubled window: board and panel, every pixel doubled.
        setHeadlessWorkArea({0, 0, 1600, 1000});
        ASSERT_TRUE(play(header(0, doubled), events));
        // Doubled, the window's pixels are the single window's, shown 2 x 2.
        EXPECT_EQ(movieLayout.boardWidth, 396);
        EXPECT_EQ(headlessPresentScale(), doubled ? 2 : 1);
        // The sizes must agree before the loop, since it indexes both lists with the same i.
        ASSERT_EQ(seen.size(), std::size(marks));
        for (std::size_t i = 0; i < seen.size(); ++i) {
            Point p = seen[i].pointer;
            int x = p.x, y = p.y;
            // Read back the way the recorder reads a pointer: the same cell and part.
            EXPECT_EQ(x / 99, marks[i].column) << i;
            EXPECT_EQ(y / 99, marks[i].row) << i;
            EXPECT_EQ(cellPart(x % 99, y % 99), marks[i].part) << i;
            // The arrow is drawn there: its black tip, white inside, on the window.
            EXPECT_EQ(pixelAt(seen[i].client, p.x, p.y), rgb(0, 0, 0)) << i;
            EXPECT_EQ(pixelAt(seen[i].client, p.x + 1, p.y + 3), rgb(255, 255, 255)) << i;
        }
        // It glides: between two marks it stood somewhere in between, not only at both ends.
        EXPECT_NE(seen[1].pointer.x, seen[0].pointer.x);
    }
}

TEST_F(MoviePlayerTest, ADoubledBoardWithoutRoomOnTheDesktopPlaysAtSingleSize) {
    // The standard desktop, 1024 x 738, has no room for 2 x (396 + 300) pixels across.
    ASSERT_TRUE(play(header(0, 1), mark(3, 3, PART_RIGHT)));
    EXPECT_EQ(movieLayout.boardWidth, 396);
    EXPECT_EQ(headlessPresentScale(), 1);
    ASSERT_EQ(seen.size(), 1u);
    // The right part of column 3: 297 + 84 = 381, the same as on a single board although the
    // header asks for a doubled one.
    EXPECT_EQ(seen[0].pointer.x, 3 * 99 + 84);
}

TEST_F(MoviePlayerTest, ACommentaryPageShowsItsFiveLinesUntilItsTimeRunsOut) {
    std::vector<std::string> lines = {"Left clicks turn a tile red.", "",
                                      "A right click does nothing here,", "",
                                      "so the face needs a left one."};
    ASSERT_TRUE(play(header(), page(lines) + key('x')));
    ASSERT_EQ(seen.size(), 2u);
    // Pictures are saved only when this variable names a folder; otherwise the test leaves none.
    if (const char* dir = getenv("QUORB_SHOT_DIR"))
        savePng(seen[0].client, std::string(dir) + "/movie-page.png");
    EXPECT_TRUE(seen[0].pageShown);
    for (int i = 0; i < COMMENTARY_LINES; ++i)
        EXPECT_EQ(seen[0].page[i], lines[static_cast<std::size_t>(i)]) << i;
    // The letters stand in the panel beside the board.
    Rect panel = movieLayout.panel;
    EXPECT_GT(darkPixels(seen[0].client, {panel.left + 10, 30, panel.right - 10, 150}), 200);
    // Unattended, the page stays for a time that grows with its length.
    std::size_t characters = 0;
    // Counts the letters without line ends: 28 + 0 + 32 + 0 + 29 = 89.
    for (const auto& l : lines)
        characters += l.size();
    // A lower bound only, since the wait before the next record may come on top of the page's own
    // time.
    EXPECT_GE(seen[1].tick - seen[0].tick, MOVIE_PAGE_BASE_MS + MOVIE_PAGE_CHAR_MS * characters);
    EXPECT_EQ(seen[1].keyCap, "x");
}

TEST_F(MoviePlayerTest, AWatchedPageWaitsForTheNextButton) {
    std::uint32_t clickedAt = 0;
    bool closed = false;
    setHeadlessIdle([&clickedAt, &closed] {
        MoviePlayback& p = moviePlayback;
        // A watched movie stays open after its last record, so the hook has to close it, or play
        // would not return. The closed flag sends Esc a single time.
        if (p.finished) {
            if (!closed) headlessKey(KEY_ESCAPE, 0, movieWindow);
            closed = true;
            return;
        }
        // Long after an unattended page would have gone, the viewer clicks Next.
        if (p.holding && clickedAt == 0 && tickCount() - seen.back().tick > 60000) {
            Rect b = movieLayout.nextButton;
            headlessClick(movieWindow, {(b.left + b.right) / 2, (b.top + b.bottom) / 2});
            clickedAt = tickCount();
        }
    });
    ASSERT_TRUE(play(header(), page({"Click Next", "", "", "", ""}) + key('n'), false));
    ASSERT_EQ(seen.size(), 2u);
    // Shows that the hook did click. Without this, a page that went away by itself would pass the
    // next check, as any tick is at least 0.
    EXPECT_NE(clickedAt, 0u);
    EXPECT_GE(seen[1].tick, clickedAt);
    EXPECT_FALSE(seen[1].pageShown); // the panel empties once the viewer goes on
}

TEST_F(MoviePlayerTest, AHeldKeyNeitherStopsTheMovieNorKeepsEscFromClosingIt) {
    // Input on every idle pass, as a held key or a moving mouse gives: the movie plays on.
    setHeadlessIdle([] {
        // The mouse moves on every pass until two records have played; from then on every pass
        // sends Esc.
        if (moviePlayback.played < 2)
            headlessMouseMove(movieWindow, {10, 10});
        else
            headlessKey(KEY_ESCAPE, 0, movieWindow);
    });
    ASSERT_TRUE(play(header(), key('a') + key('b') + key('c'), false));
    // Two, not three: Esc must close the window before the third key is played.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(windowExists(movieWindow));
}

TEST_F(MoviePlayerTest, KeysShowAsCapsAndAMarkedLOrRClicksThere) {
    // Before any mark an "l" is only a key; after one it is a click on the marked cell.
    ASSERT_TRUE(play(header(0), key('l') + key(27) + mark(1, 1, PART_CENTRE) + key('l') + key('r') +
                                    key(13) + key('p') + key('y')));
    // The records keep their order, so seen[0] is the early l, seen[2] the mark, seen[3] and
    // seen[4] the two clicks, and seen[6] the p.
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[0].keyCap, "l");
    EXPECT_EQ(seen[1].keyCap, "Esc");
    // The l before the mark may not have turned a tile: the board is unchanged two records later.
    EXPECT_TRUE(sameBoard(seen[0], seen[2]));
    EXPECT_EQ(seen[3].keyCap, "Left click");
    EXPECT_EQ(seen[4].keyCap, "Right click");
    EXPECT_EQ(seen[5].keyCap, "Return");
    // Only the l and the r after the mark count as clicks; the first l does not.
    EXPECT_EQ(moviePlayback.clicks, 2);
    // A "p" after a mark waits; unattended, for a while, and then the movie goes on.
    EXPECT_EQ(seen[6].keyCap, "Pause");
    EXPECT_GE(seen[7].tick - seen[6].tick, MOVIE_PAUSE_AUTO_MS);
    EXPECT_EQ(seen[7].keyCap, "y");
    // The cap is drawn in the strip under the board.
    Rect strip = movieLayout.strip;
    EXPECT_GT(countPixels(seen[1].client, strip, rgb(255, 255, 224)), 100);
}

TEST_F(MoviePlayerTest, DamagedMoviesPlayUpToTheBadRecordAndSayWhere) {
    std::string good = mark(0, 0, PART_CENTRE) + key('l') + page({"a", "b", "c", "d", "e"});
    // The offset where the bad record starts. A record line is 32 bytes and the page text 15, so
    // it is 3 * 32 + 15 = 111.
    const long bad = static_cast<long>(good.size());
    // Each tail is followed by a good key record that must not be played. The page claims 300
    // bytes where only 11 + 32 = 43 remain, and the cut record runs straight into the next one, as
    // 00000 000300000.
    struct {
        const char* what;
        std::string tail;
    } cases[] = {
        {"a record that does not parse", "00000 0003 00x1 0000 0000 0000\r\n"},
        {"a page past the end of the file", record(EVENT_COMMENTARY, 300) + "only this\r\n"},
        {"a cell part out of range", mark(1, 1, 4)},
        {"a record cut short", "00000 0003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        Surface last;
        setHeadlessIdle([&last] {
            // Takes the picture on the first idle pass after the end, while the window is still
            // there. A width of 0 means none has been taken yet.
            if (moviePlayback.finished && last.width == 0) last = windowSurface(movieWindow);
        });
        ASSERT_TRUE(play(header(), good + c.tail + key('z')));
        // The mark, the key and the page play; neither the bad record nor the z after it does.
        EXPECT_EQ(seen.size(), 3u);
        EXPECT_TRUE(moviePlayback.finished);
        EXPECT_TRUE(moviePlayback.movie.events.damaged);
        EXPECT_EQ(moviePlayback.movie.events.errorOffset, bad);
        // The bar says so in red.
        int red = 0;
        for (int y = movieLayout.bar.top; y < movieLayout.bar.bottom; ++y)
            for (int x = 0; x < movieLayout.bar.right; ++x) {
                Colour p = pixelAt(last, x, y);
                // Asking for low green and blue as well keeps white and grey pixels out of the
                // count, though their red is high too.
                red += redOf(p) > 100 && greenOf(p) < 80 && blueOf(p) < 80;
            }
        EXPECT_GT(red, 50);
        if (const char* dir = getenv("QUORB_SHOT_DIR"))
            savePng(last, std::string(dir) + "/movie-damaged.png");
    }
}

TEST_F(MoviePlayerTest, AHeaderThatIsNoProfileIsRefusedWithAMessage) {
    std::string good = header();
    std::string wild = good;
    // Byte 52 of the profile, reached as 4 * 13. The length stays right, so only the check on the
    // values can refuse this header.
    wild[4 * 13] = 30; // puzzle 30
    // A profile is 556 bytes, so two in a row make 1112. Each case looks for its own words in the
    // message, which shows that the header was refused for that reason.
    struct {
        const char* what;
        std::string head;
        const char* says;
    } cases[] = {{"no header at all", "", "no such file"},
                 {"a short header", good.substr(0, 300), "300 bytes, not 556"},
                 {"a long header", good + good, "1112 bytes, not 556"},
                 {"values out of range", wild, "values no game"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty head writes no file at all, so a header left from another case must be gone for
        // the missing file to be really missing.
        fs::remove("demo.mov");
        if (!c.head.empty()) writeText("demo.mov", c.head);
        writeText("demo.cap", key('a'));
        // Forgets the message boxes of earlier cases, so that told can only come from this one.
        clearHeadlessEvents();
        setHeadlessIdle([] { headlessDismissMessageBox(); });
        // The command answers 2 for a movie it refuses and 0 for one it has played, as the folder
        // test below expects.
        EXPECT_EQ(playMovieCommand("demo", false), 2);
        bool told = false;
        for (const HeadlessEvent& e : headlessEvents())
            if (e.kind == "messagebox" && e.text.find(c.says) != std::string::npos) told = true;
        EXPECT_TRUE(told);
        EXPECT_TRUE(seen.empty());
        // The refusal comes before any movie window is opened.
        EXPECT_EQ(movieWindow, 0);
    }
}

#ifndef _WIN32
TEST_F(MoviePlayerTest, AMovieFileThatIsALinkAFolderOrAPipeIsNeverOpened) {
    writeText("good.mov", header());
    writeText("good.cap", key('a'));
    // The makers capture nothing, so they fit a plain function pointer. In the first two cases
    // there is no event file either, yet the message has to name the header.
    struct {
        const char* what;
        void (*make)();
        const char* says;
    } cases[] = {
        {"a header that is a link", [] { fs::create_symlink("good.mov", "demo.mov"); },
         "demo.mov: the movie header cannot be read: it is not a plain file"},
        {"a header that is a folder", [] { fs::create_directory("demo.mov"); },
         "demo.mov: the movie header cannot be read: it is not a plain file"},
        {"an event file that is a link",
         [] {
             // A sound header is needed here, or reading would stop at the header and never reach
             // the event file.
             fs::copy_file("good.mov", "demo.mov");
             fs::create_symlink("good.cap", "demo.cap");
         },
         "demo.cap: the event file cannot be read: it is not a plain file"},
        // Opening a pipe for reading would wait for a writer that never comes.
        {"an event file that is a pipe",
         [] {
             fs::copy_file("good.mov", "demo.mov");
             mkfifo("demo.cap", 0600);
         },
         "demo.cap: the event file cannot be read: it is not a plain file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The header may be a folder in one case, hence remove_all. Both calls remove a link
        // itself and not its target, so good.mov and good.cap survive for the next case.
        fs::remove_all("demo.mov");
        fs::remove("demo.cap");
        c.make();
        Movie movie;
        std::string problem;
        EXPECT_FALSE(readMovie("demo", movie, problem));
        EXPECT_EQ(problem, c.says);
    }
}
#endif

TEST_F(MoviePlayerTest, TheViewerPausesStepsGoesBackAndRestarts) {
    std::string events = mark(0, 0, PART_CENTRE) + key('l') + mark(1, 0, PART_CENTRE) + key('l') +
                         mark(2, 0, PART_CENTRE) + key('r');
    // The boards an unattended run shows after each record.
    const std::string head = header(1);
    ASSERT_TRUE(play(head, events));
    // The noted boards are moved out as the reference for the second run. The clear below puts the
    // moved-from list back into a known empty state.
    std::vector<Seen> straight = std::move(seen);
    ASSERT_EQ(straight.size(), 6u);
    seen.clear();
    Seen start{};
    // The first run left the shared puzzle at its end, so the opening board is loaded again from
    // the header before it is copied.
    loadPuzzleStateBytes(reinterpret_cast<const unsigned char*>(head.data()));
    for (int i = 0; i < 16; ++i) {
        start.tiles[i] = puzzleState.board.tiles[i];
        start.colours[i] = puzzleState.board.colours[i];
    }

    // Each step of the viewer's, with what it should leave: the records played, the board.
    struct Step {
        int key;
        int played;
        // Points into straight or at start, so neither may be moved or resized while the steps are
        // in use.
        const Seen* board;
    };
    // With n records played the board must be straight[n - 1], or start when n is 0. Left after
    // four records, for example, leaves 3 played and the board of straight[2].
    std::vector<Step> steps = {
        {KEY_SPACE, 0, &start},       {KEY_RIGHT, 1, &straight[0]}, {KEY_RIGHT, 2, &straight[1]},
        {KEY_RIGHT, 3, &straight[2]}, {KEY_RIGHT, 4, &straight[3]}, {KEY_LEFT, 3, &straight[2]},
        {KEY_LEFT, 2, &straight[1]},  {KEY_HOME, 0, &start},        {KEY_SPACE, 0, &start},
    };
    std::size_t next = 0;
    int idle = 0;
    std::vector<std::string> wrong;
    setHeadlessIdle([&] {
        if (++idle % 20 != 0) return; // let a little time pass between keys
        // A key is judged a round later, just before the next one is sent, so that the player has
        // had idle passes in which to act on it.
        if (next > 0) {
            const Step& done = steps[next - 1];
            Seen now{};
            for (int i = 0; i < 16; ++i) {
                now.tiles[i] = puzzleState.board.tiles[i];
                now.colours[i] = puzzleState.board.colours[i];
            }
            if (moviePlayback.played != done.played || !sameBoard(now, *done.board))
                wrong.push_back("after step " + std::to_string(next - 1) + ": played " +
                                std::to_string(moviePlayback.played));
        }
        if (next < steps.size())
            headlessKey(steps[next++].key, 0, movieWindow);
        else if (next == steps.size()) {
            // Moves past the end, so that Esc goes out once and only after the last step has been
            // checked.
            ++next;
            headlessKey(KEY_ESCAPE, 0, movieWindow);
        }
    });
    // The first Space lands before the first record is due (700 ms): nothing plays meanwhile.
    ASSERT_TRUE(play(head, events, false));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(wrong.empty()) << wrong.front();
    // Nine steps and the Esc make 10. A lower number would mean that the window closed before all
    // the steps were tried.
    EXPECT_EQ(next, steps.size() + 1);
    EXPECT_FALSE(windowExists(movieWindow));
}

TEST_F(MoviePlayerTest, PlayingNeverWritesSavesOrSweepsTheFolder) {
    // The player's own files, a 4-byte profile the game's start would sweep away, the movie.
    writeLastPlayer("Ann");
    // Ann is the last player and has a profile of her own at puzzle 3, so a save made while the
    // movie plays would show up in the snapshot.
    writeText("Ann.ply", header(3));
    writeText("cut.ply", "abcd");
    writeText("old.cap", "wxyz");
    writeText("demo.mov", header(0));
    writeText("demo.cap", mark(0, 0, PART_CENTRE) + key('l') + key('l') + mark(2, 1, PART_LEFT) +
                              key('r') + key('r') + page({"", "", "", "", ""}));
    // Maps each file name to its write time and its bytes. Comparing two such maps reveals a file
    // added, removed or changed, and even one rewritten with the same content.
    auto snapshot = [] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator("."))
            files[entry.path().filename().string()] =
                std::to_string(fs::last_write_time(entry).time_since_epoch().count()) + ":" + [&] {
                    std::ifstream in(entry.path(), std::ios::binary);
                    return std::string(std::istreambuf_iterator<char>(in), {});
                }();
        return files;
    };
    auto before = snapshot();
    // Goes through the command line as a real start does, so the reading of options is covered by
    // the folder check too.
    const char* argv[] = {"quorb", "demo.mov", "--auto"};
    StartOptions options = readStartOptions(3, argv);
    ASSERT_EQ(options.action, START_MOVIE);
    EXPECT_EQ(playMovieCommand(options.movie, options.autoRun), 0);
    // All seven records must have played, or an unchanged folder would prove little.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(snapshot(), before);
}

// A plain test without the fixture: these calls are given only names, and none of the movies has
// to exist.
TEST(MovieCommandLine, AMovieIsNamedByOptionOrByItsFile) {
    // The wrong field is the argument to blame and is empty when the start is good. A mistake
    // keeps what was read before it: with two movies the first name stays and the second is
    // blamed, and a lone --auto still sets autoRun.
    struct Case {
        std::vector<const char*> args;
        StartAction action;
        const char* movie;
        bool autoRun;
        const char* wrong;
    } cases[] = {
        {{"quorb", "--play-movie", "demo"}, START_MOVIE, "demo", false, ""},
        {{"quorb", "--auto", "--play-movie", "a b"}, START_MOVIE, "a b", true, ""},
        {{"quorb", "/films/demo.mov"}, START_MOVIE, "/films/demo.mov", false, ""},
        {{"quorb", "DEMO.CAP", "--auto"}, START_MOVIE, "DEMO.CAP", true, ""},
        {{"quorb", "--here", "--play-movie", "demo"}, START_MOVIE, "demo", false, ""},
        {{"quorb", "--play-movie"}, START_MISTAKE, "", false, "--play-movie"},
        {{"quorb", "--auto"}, START_MISTAKE, "", true, "--auto"},
        {{"quorb", "a.mov", "b.mov"}, START_MISTAKE, "a.mov", false, "b.mov"},
        {{"quorb", ".mov"}, START_MISTAKE, "", false, ".mov"},
    };
    for (const Case& c : cases) {
        StartOptions options = readStartOptions(static_cast<int>(c.args.size()), c.args.data());
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(options.action, c.action);
        EXPECT_EQ(options.movie, c.movie);
        EXPECT_EQ(options.autoRun, c.autoRun);
        EXPECT_EQ(options.wrong, c.wrong);
    }
    // The ending is dropped whatever its case and the folder is kept; a name without an ending
    // passes through unchanged. The options above still carry the name exactly as typed.
    EXPECT_EQ(movieStem("demo.mov"), "demo");
    EXPECT_EQ(movieStem("x/DEMO.CAP"), "x/DEMO");
    EXPECT_EQ(movieStem("demo"), "demo");
}

} // namespace
