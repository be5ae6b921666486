// Names and files made to break the game: typed names that are paths, control characters or not
// text at all, profile and last-player files of every size and of random bytes, a crowded
// folder, a folder where a profile should be, and links that point out of the working folder.
// Nothing crashes, nothing is written outside the folder, and a refused name says why.
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif
#include <unistd.h>
#include <vector>

#include "dialogs/clue_dialog.h"
#include "engine/click.h"
#include "engine/solving.h"
#include "movie/recorder.h"
#include "players/file_write.h"
#include "players/player_dialog.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/fuzz/state_checks.h"

namespace fs = std::filesystem;

namespace {

// Everything a step of play must leave sound, and a name that is always terminated.
void expectSoundState() {
    EXPECT_EQ(puzzleStateProblem(puzzleState), nullptr);
    EXPECT_NE(std::memchr(playerName, 0, sizeof playerName), nullptr);
    EXPECT_TRUE(boardScale == 1 || boardScale == 2);
}

class HostileTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The game's folder sits inside one the test watches: nothing may appear beside it.
        fs::create_directory("game");
        fs::current_path("game");
        outside = work / "outside.ply";
        // A solve found by random clicks would wait for a player to close its dialogs.
        keptDialogs = solvingDialogs;
        solvingDialogs = {[] {}, [](std::string_view) {}, [] {}};
    }
    void TearDown() override {
        solvingDialogs = keptDialogs;
        DialogTest::TearDown();
    }
    SolvingDialogs keptDialogs{};

    // What lies outside the game's folder, by name and bytes.
    std::vector<std::pair<std::string, std::vector<unsigned char>>> outsideFiles() {
        std::vector<std::pair<std::string, std::vector<unsigned char>>> files;
        for (const auto& entry : fs::directory_iterator(work))
            if (entry.path().filename() != "game")
                files.push_back({entry.path().filename().string(), fileBytes(entry.path())});
        return files;
    }

    struct Outcome {
        int result = 0;
        std::string button;   // the Enter button once the name was typed
        bool enabled = false; // whether it could be pressed
    };

    // Types the name into the player dialog and presses Enter; a dialog still up after that
    // refused the name and is cancelled.
    Outcome typeAndEnter(const std::string& name) {
        Outcome outcome;
        int step = 0;
        setHeadlessIdle([&] {
            WindowId d = headlessDialog("IDD_PLAYER");
            if (!d) return;
            switch (step++) {
            case 0:
                headlessType(name);
                break;
            case 1:
                outcome.button = controlText(d, PLAYER_ENTER_BUTTON);
                outcome.enabled = controlEnabled(d, PLAYER_ENTER_BUTTON);
                headlessPress(PLAYER_ENTER_BUTTON);
                break;
            case 2:
                break;
            default:
                headlessKey(KEY_ESCAPE);
            }
        });
        outcome.result = runPlayerDialog();
        setHeadlessIdle(nullptr);
        return outcome;
    }

    fs::path outside;
};

TEST_F(HostileTest, TypedNamesNeverReachOutsideTheFolder) {
    writeBytes(outside, profileBytes(7));
    writeBytes("../outside.rec", std::vector<unsigned char>(20, 'q'));
    auto before = outsideFiles();
    const std::string names[] = {
        "../outside",
        "..\\outside",
        "/tmp/quorb-anyone",
        "a/b",
        "C:evil",
        "..",
        ".",
        ".hidden",
        "x..y",
        "tab\there",
        "bell\aname",
        "esc\x1b[2J",
        "del\x7fname",
        "\xff\xfe\xfd",
        "caf\xe9",
        "\xc3\x28 broken",
        "CON",
        "nul",
        "LPT1",
        "star*",
        "pipe|name",
        "quote\"name",
        "less<more>",
        "  spaced",
        std::string(19, 'n'),
        std::string(20, 't'),
        std::string(100, 'h'),
    };
    int tried = 0, accepted = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        // Each name is typed on a first start, into an empty box.
        for (const auto& entry : fs::directory_iterator("."))
            fs::remove(entry.path());
        Outcome outcome = typeAndEnter(name);
        ++tried;
        if (outcome.result == 1) {
            ++accepted;
            std::printf("accepted as \"%s\"\n", playerName);
            // Accepted: the name is one the game can keep as a plain file in its folder.
            EXPECT_TRUE(playerNameUsable(playerName)) << playerName;
            EXPECT_EQ(std::string(playerName), chosenName);
            loadPlayer();
            expectSoundState();
            EXPECT_TRUE(savePlayer(""));
        } else {
            // Refused: the button was never pressable and says, in words about the name, why.
            EXPECT_FALSE(outcome.enabled);
            EXPECT_NE(outcome.button.find("ame"), std::string::npos) << outcome.button;
        }
        EXPECT_EQ(outsideFiles(), before);
        for (const auto& entry : fs::directory_iterator(".")) {
            std::string file = entry.path().filename().string();
            EXPECT_TRUE(entry.is_regular_file()) << file;
            EXPECT_TRUE(isPlainFileName(file.c_str())) << file;
        }
    }
    std::printf("inputs tried: %d typed names, %d accepted\n", tried, accepted);
}

TEST_F(HostileTest, FilesOfEverySizeAndRandomBytesLoadAsAPlayer) {
    std::vector<unsigned char> good = profileBytes(9);
    std::mt19937 random(600);
    int tried = 0;
    for (int size = 0; size <= 600; ++size) {
        SCOPED_TRACE("size " + std::to_string(size));
        // A profile: the good one cut or padded to size.
        std::vector<unsigned char> bytes(static_cast<size_t>(size), 0x5a);
        std::copy_n(good.begin(), std::min<size_t>(bytes.size(), good.size()), bytes.begin());
        writeLastPlayerFile("Anna");
        writeBytes("Anna.ply", bytes);
        loadPlayer();
        expectSoundState();
        EXPECT_EQ(puzzleState.unlockedCount, size == PLAYER_PROFILE_BYTES ? 9 : 1);
        // A last-player file of the same size, of random bytes.
        std::vector<unsigned char> rec(static_cast<size_t>(size));
        for (unsigned char& b : rec)
            b = static_cast<unsigned char>(random() % 4 ? 'a' + random() % 26 : random());
        writeBytes(LAST_PLAYER_FILE_NAME, rec);
        std::memset(playerName, 0, sizeof playerName);
        loadPlayer();
        expectSoundState();
        tried += 2;
    }
    // Profiles of the right size and random bytes: most are refused as damaged, and whatever
    // loads plays on without a wild value.
    writeLastPlayerFile("Anna");
    int loaded = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<unsigned char> bytes(PLAYER_PROFILE_BYTES);
        // Half the rounds keep the good profile and change a few words only, which gets past
        // the first checks and tests the later ones.
        if (round % 2) {
            bytes = good;
            for (int k = 0; k < 3; ++k)
                bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
        } else {
            for (unsigned char& b : bytes)
                b = static_cast<unsigned char>(random());
        }
        writeBytes("Anna.ply", bytes);
        loadPlayer();
        expectSoundState();
        if (puzzleState.unlockedCount != 1) ++loaded;
        for (int click = 0; click < 8; ++click) {
            clickState.leftButton = click & 1;
            handleClick(static_cast<int>(random() % 396), static_cast<int>(random() % 396));
        }
        expectSoundState();
        ++tried;
        if (HasFailure()) break;
    }
    std::printf("inputs tried: %d files (%d damaged profiles still loaded)\n", tried, loaded);
}

TEST_F(HostileTest, ACrowdedFolderAndADirectoryNamedLikeAProfile) {
    for (int i = 0; i < 3000; ++i)
        writeBytes("junk" + std::to_string(i) + (i % 3 ? ".txt" : ".ply"),
                   i % 2 ? profileBytes(2) : std::vector<unsigned char>(7, 1));
    fs::create_directory("Anna.ply");
    writeBytes("Anna.ply/inside", {1, 2, 3});
    writeLastPlayerFile("Anna");

    Outcome outcome = typeAndEnter("");
    // Anna is the last player: the dialog offers her and enters.
    EXPECT_EQ(outcome.result, 1) << outcome.button;
    EXPECT_STREQ(playerName, "Anna");
    // The stray profiles of the wrong size went; the directory and what it holds stayed.
    EXPECT_FALSE(fs::exists("junk0.ply"));
    EXPECT_TRUE(fs::exists("junk3.ply") || fs::exists("junk1.txt"));
    EXPECT_TRUE(fs::is_directory("Anna.ply"));
    EXPECT_EQ(fileBytes("Anna.ply/inside"), (std::vector<unsigned char>{1, 2, 3}));

    loadPlayer();
    expectSoundState();
    EXPECT_EQ(puzzleState.unlockedCount, 1);
    EXPECT_FALSE(savePlayer(""));
    EXPECT_TRUE(fs::is_directory("Anna.ply"));
}

TEST_F(HostileTest, LinksOutOfTheFolderAreNeverReadOrWrittenThrough) {
    std::vector<unsigned char> theirs = profileBytes(11);
    writeBytes(outside, theirs);
    std::vector<unsigned char> otherName(20, 0);
    std::memcpy(otherName.data(), "Anna", 4);
    writeBytes(work / "outside.rec", otherName);
    fs::create_symlink(outside, "Anna.ply");
    fs::create_symlink(work / "outside.rec", LAST_PLAYER_FILE_NAME);

    // A link is not the player's file: nothing is read through it, and it is never saved over.
    readLastPlayer();
    EXPECT_STREQ(playerName, "");
    EXPECT_TRUE(writeLastPlayer("Anna"));
    loadPlayer();
    expectSoundState();
    EXPECT_EQ(profileLoad.state, ProfileState::Unreadable);
    EXPECT_EQ(puzzleState.unlockedCount, 1) << "the progress behind the link is not loaded";
    puzzleState.clickCount = 42;
    EXPECT_FALSE(savePlayer(""));
    EXPECT_EQ(fileBytes(outside), theirs);
    EXPECT_EQ(fileBytes(work / "outside.rec"), otherName);
    EXPECT_TRUE(fs::is_symlink("Anna.ply"));
    // The last-player file is only a name: the link was replaced by the game's own file.
    EXPECT_FALSE(fs::is_symlink(LAST_PLAYER_FILE_NAME));

    // A link in the way of the old temporary name is not written through either.
    fs::remove("Anna.ply");
    fs::create_symlink(outside, "Anna.ply.tmp");
    loadPlayer();
    EXPECT_TRUE(savePlayer(""));
    EXPECT_EQ(fileBytes(outside), theirs);
    EXPECT_EQ(fileBytes("Anna.ply").size(), 556u);

    // The dialog's clean-up of odd-sized profiles removes a link, never what it points at.
    std::vector<unsigned char> small(9, 3);
    writeBytes(work / "small.bin", small);
    fs::create_symlink(work / "small.bin", "Bert.ply");
    typeAndEnter("Cleo");
    EXPECT_EQ(fileBytes(work / "small.bin"), small);
}

// Pipes, terminals and fork are POSIX's; the Windows build has none of them.
#ifndef _WIN32
// Runs the body in a child process that may take no longer than a few seconds: a read or write
// that waits on a pipe or a terminal fails the case instead of hanging the suite. The child's
// status: the body's result, or 99 when it had to be stopped.
template <typename Body> int inChildWithin(Body body) {
    pid_t child = ::fork();
    if (child == 0) {
        ::alarm(5);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(HostileTest, PipesTerminalsAndLinksAtGameFileNamesNeitherHangNorLeak) {
    // A pipe, a link to a terminal and a link to a file outside, at each name the game opens: the
    // last-player file, the profile, and the movie's event file. Nothing waits, nothing is read
    // through, nothing outside changes, and what was planted stays.
    struct Case {
        const char* name;
        int plant; // 0 a pipe, 1 a link to /dev/tty, 2 a link to a file outside
    };
    const Case cases[] = {{"Quorb.rec", 0},  {"Quorb.rec", 1},  {"Quorb.rec", 2},
                          {"Anna.ply", 0},   {"Anna.ply", 1},   {"Anna.ply", 2},
                          {"Anna_1.cap", 0}, {"Anna_1.cap", 1}, {"Anna_1.cap", 2}};
    std::vector<unsigned char> theirs = profileBytes(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " planted as " + std::to_string(c.plant));
        for (const auto& entry : fs::directory_iterator("."))
            fs::remove_all(entry.path());
        writeBytes(outside, theirs);
        if (std::string(c.name) != "Quorb.rec") writeLastPlayerFile("Anna");
        if (c.plant == 0) {
            ASSERT_EQ(::mkfifo(c.name, 0600), 0);
        }
        if (c.plant == 1) fs::create_symlink("/dev/tty", c.name);
        if (c.plant == 2) fs::create_symlink(outside, c.name);
        int status = inChildWithin([&] {
            readLastPlayer();
            loadPlayer();
            if (puzzleState.unlockedCount != 1) return 1; // read through the link
            std::snprintf(movieState.movieName, sizeof movieState.movieName, "Anna_1");
            recordEvent(EVENT_KEY, 65, 0, 0, 0);
            savePlayer("");
            return 0;
        });
        EXPECT_EQ(status, 0) << (status == 99 ? "it hung" : "it read the planted file");
        EXPECT_EQ(fileBytes(outside), theirs);
        fs::file_status planted = fs::symlink_status(c.name);
        if (std::string(c.name) == "Quorb.rec") {
            // Only a name: the game's own file may replace whatever stood there.
            EXPECT_TRUE(fs::exists(planted));
        } else {
            EXPECT_EQ(planted.type(), c.plant == 0 ? fs::file_type::fifo : fs::file_type::symlink);
        }
    }
}
#endif

TEST_F(HostileTest, TheClueDialogStaysInTheTableFromAnyTextPosition) {
    makeMainWindow();
    std::vector<int> starts = {-5, PUZZLE_TEXT_LINES, PUZZLE_TEXT_LINES + 1, 1 << 30};
    for (int line = 0; line < PUZZLE_TEXT_LINES; ++line)
        starts.push_back(line);
    int opened = 0;
    for (int start : starts) {
        for (int solved = 0; solved <= 1; ++solved) {
            SCOPED_TRACE("text position " + std::to_string(start) + ", solved " +
                         std::to_string(solved));
            puzzleState.textIndex = start;
            puzzleState.justSolved = solved;
            puzzleState.clickCount = 1000; // every clue may be asked for
            clueTextCursor = start;
            int presses = 0, idles = 0;
            setHeadlessIdle([&] {
                if (++idles > 1000) {
                    if (WindowId d = activeDialog()) endDialog(d, -99);
                    return;
                }
                if (headlessDismissMessageBox()) return;
                if (!headlessDialog("IDD_PUZZLE")) return;
                headlessPress(presses++ < 6 ? CLUE_NEXT_BUTTON : CLUE_GO_BUTTON);
            });
            runClueDialog();
            setHeadlessIdle(nullptr);
            ++opened;
            EXPECT_LE(idles, 1000) << "the dialog never closed";
            EXPECT_EQ(presses, 7) << "six clues asked for, then closed";
            EXPECT_GE(clueTextCursor, 0);
            EXPECT_LT(clueTextCursor, PUZZLE_TEXT_LINES);
            if (HasFailure()) return;
        }
    }
    std::printf("inputs tried: %d clue dialogs\n", opened);
}

} // namespace
