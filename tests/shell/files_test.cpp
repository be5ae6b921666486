// What the window tells the player about their files, and what the start and the end of a session
// do with them: a profile that cannot be read or was damaged, a save that fails, the end of the
// desktop session, a start without a display, and the temporary files a crash left.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/state.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "players/player_files.h"
#include "shell/main_window.h"
#include "shell/quorb_main.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/files.h"

namespace fs = std::filesystem;

namespace {

void putWord(std::vector<unsigned char>& bytes, int offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(offset + i)] =
            static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * i));
}

std::set<std::string> namesHere() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}

// The text of every message box the run showed, each dismissed as it came.
struct Boxes {
    std::vector<std::string> texts;
    void take() {
        if (headlessMessageBoxCaption().empty()) return;
        texts.push_back(headlessMessageBoxText());
        headlessDismissMessageBox();
    }
};

TEST_F(ShellTest, AProfileTheGameCannotReadIsNeverSavedOver) {
    // Each is told in words, and play goes on as a new player whose game is not saved.
    struct Case {
        const char* what;
        int plant; // 0 a pipe, 1 a link out of the folder, 2 a folder
        const char* why;
    };
    const Case cases[] = {
#ifndef _WIN32 // pipes and links are POSIX's; Windows has only the folder
        {"a pipe", 0, "something other than a plain file is in the way"},
        {"a link", 1, "something other than a plain file is in the way"},
#endif
        {"a folder", 2, "something other than a plain file is in the way"},
    };
    fs::path outside = fs::path(workDir).parent_path() / ("outside-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("Anna.ply");
        writeProfile("Anna", [] { puzzleState.unlockedCount = 9; });
        std::vector<unsigned char> theirs = fileBytes("Anna.ply");
        writeBytes(outside, theirs);
        fs::remove("Anna.ply");
#ifndef _WIN32
        if (c.plant == 0) {
            ASSERT_EQ(::mkfifo("Anna.ply", 0600), 0);
        }
#endif
        if (c.plant == 1) fs::create_symlink(outside, "Anna.ply");
        if (c.plant == 2) fs::create_directory("Anna.ply");
        usePlayer("Anna");
        Boxes boxes;
        int unlocked = -1;
        setSteps({[&] { boxes.take(); },
                  [&] {
                      unlocked = puzzleState.unlockedCount;
                      puzzleState.clickCount = 77;
                  }});
        ShellState = SHELL_REOPEN;
        runMainWindow();
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], std::string("The saved game of Anna cannot be read: ") + c.why +
                                      ".\n\nYou can play on, but this game will not be saved. To "
                                      "keep your progress, play under another name.");
        EXPECT_EQ(unlocked, 1) << "nothing was read through it";
        fs::file_status status = fs::symlink_status("Anna.ply");
        EXPECT_EQ(status.type(), c.plant == 0   ? fs::file_type::fifo
                                 : c.plant == 1 ? fs::file_type::symlink
                                                : fs::file_type::directory);
        EXPECT_EQ(fileBytes(outside), theirs);
        fs::remove_all("Anna.ply");
    }
    fs::remove(outside);
}

TEST_F(ShellTest, ADamagedProfileIsKeptAsideAndThePlayerTold) {
    struct Case {
        const char* what;
        int offset;
        std::int32_t value;
    };
    const Case cases[] = {{"solved[21] = 2", 252 + 21 * 4, 2},
                          {"stamps[0] = -1", 188, -1},
                          {"clickCount 2^31-1", 24, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& name : namesHere())
            if (name != "Quorb.rec") fs::remove_all(name);
        writeProfile("Anna", [] {
            puzzleState.unlockedCount = 9;
            puzzleState.solved[3] = 1;
        });
        std::vector<unsigned char> damaged = fileBytes("Anna.ply");
        putWord(damaged, c.offset, c.value);
        writeBytes("Anna.ply", damaged);
        usePlayer("Anna");
        Boxes boxes;
        setSteps({[&] { boxes.take(); }});
        ShellState = SHELL_REOPEN;
        runMainWindow();
        std::string kept;
        for (const std::string& name : namesHere())
            if (name.rfind("Anna.ply.damaged-", 0) == 0) kept = name;
        ASSERT_FALSE(kept.empty()) << "the damaged file is kept";
        EXPECT_EQ(fileBytes(kept), damaged);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], "The saved game of Anna was damaged. It has been kept as " +
                                      kept + ", and Anna starts again as a new player.");
        // The new player's game went to Anna.ply at the close.
        EXPECT_EQ(fileBytes("Anna.ply").size(), 556u);
        EXPECT_NE(fileBytes("Anna.ply"), damaged);
    }
}

TEST_F(ShellTest, ASaveThatFailsSaysSo) {
    struct Case {
        const char* what;
        int fault; // 0 a folder where the profile goes, 1 no room for the file
        const char* why;
    };
    const Case cases[] = {{"a folder", 0, "something other than a plain file is in the way"},
                          {"no room", 1, "the disk is full"}};
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeProfile("Anna", [] {});
        usePlayer("Anna");
        Boxes boxes;
        setSteps({[&] {
                      if (c.fault == 0) {
                          fs::remove("Anna.ply");
                          fs::create_directory("Anna.ply");
                      } else {
                          rlimit cut = saved;
                          cut.rlim_cur = 100;
                          setrlimit(RLIMIT_FSIZE, &cut);
                      }
                  },
                  [&] { headlessCloseBox(mainWindow); }, [&] { boxes.take(); }});
        ShellState = SHELL_REOPEN;
        runMainWindow();
        setrlimit(RLIMIT_FSIZE, &saved);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], std::string("Your progress could not be saved: ") + c.why + ".");
        fs::remove_all("Anna.ply");
    }
    std::signal(SIGXFSZ, previousHandler);
}

TEST_F(ShellTest, TheEndOfTheSessionClosesTheWindowAndSaves) {
    // With the board in front, and with a message box over it (the one about a damaged profile):
    // the session's end closes each window as its close box would, and the close saves the game.
    for (bool boxOpen : {false, true}) {
        SCOPED_TRACE(boxOpen ? "a box open" : "the board in front");
        resetWindows(); // a session ends once
        writeProfile("Anna", [] {});
        if (boxOpen) {
            std::vector<unsigned char> damaged = fileBytes("Anna.ply");
            putWord(damaged, 188, -1);
            writeBytes("Anna.ply", damaged);
        }
        usePlayer("Anna");
        bool boxSeen = false;
        std::vector<std::function<void()>> list;
        list.push_back([&] {
            boxSeen = !headlessMessageBoxCaption().empty();
            puzzleState.clickCount = 55;
            headlessEndSession();
        });
        for (int i = 0; i < 5; ++i)
            list.push_back([] {});
        std::size_t total = list.size();
        setSteps(list);
        ShellState = SHELL_REOPEN;
        runMainWindow();
        EXPECT_EQ(boxSeen, boxOpen);
        EXPECT_GE(total - nextStep, 3u)
            << "the window went at the session's end, not at the last step";
        EXPECT_EQ(ShellState, SHELL_QUIT);
        std::vector<unsigned char> profile = fileBytes("Anna.ply");
        ASSERT_EQ(profile.size(), 556u);
        EXPECT_EQ(profile[24], 55) << "this session's clicks were saved";
    }
}

TEST_F(ShellTest, ALogOffThatWillNotWaitFindsTheProgressSavedWhenItIsAnswered) {
    // Windows may end the process as soon as the game answers the log-off: the progress must be
    // on the disk by then, not only once the queued close is handled.
    setSessionEndHandler(savePlayerAtSessionEnd);
    writeProfile("Anna", [] {});
    usePlayer("Anna");
    int clicksOnDisk = -1;
    setSteps({[&] {
                  puzzleState.clickCount = 55;
                  headlessEndSessionNow();
                  clicksOnDisk = fileBytes("Anna.ply").at(24);
              },
              [] {}, [] {}, [] {}});
    ShellState = SHELL_REOPEN;
    runMainWindow();
    EXPECT_EQ(clicksOnDisk, 55);
    EXPECT_EQ(ShellState, SHELL_QUIT) << "the window closed afterwards as well";

    // Outside a window life (the player dialog, say) there is no progress of the session's to
    // keep, and nothing is written.
    resetWindows();
    puzzleState.clickCount = 77;
    headlessEndSessionNow();
    EXPECT_EQ(fileBytes("Anna.ply").at(24), 55);
    setSessionEndHandler(nullptr);
}

TEST_F(ShellTest, WithoutADisplayTheGameTouchesNoFile) {
    writeBytes("broken.ply", {1, 2, 3, 4});
    writeBytes("Anna.ply.tmp-a1B2c3", {1});
    std::set<std::string> before = namesHere();
    setHeadlessDisplayProblem("no display to show it on");
    playerDialogResult = 1;
    EXPECT_EQ(quorbMain(), 1);
    EXPECT_EQ(namesHere(), before);
    EXPECT_TRUE(dialogCalls.empty()) << "no player dialog either";
}

TEST_F(ShellTest, TheStartSweepsOnlyOurOwnLeftoverTemporaries) {
    struct Case {
        const char* name;
        int kind; // 0 a file, 1 a folder, 2 a link
        bool swept;
    };
    const Case cases[] = {
        {"Anna.ply.tmp", 0, true},
        {"Quorb.rec.tmp", 0, true},
        {"Anna_20261231_061500.mov.tmp", 0, true},
        {"Anna.ply.tmp-a1B2c3", 0, true},
        {"Quorb.rec.tmp-ZZZZZZ", 0, true},
        {"Anna.ply.tmp-a1B2", 0, false},
        {"Anna.ply.tmp-a1B2c3d", 0, false},
        {"Anna.ply.tmp-a1B.c3", 0, false},
        {".ply.tmp", 0, false},
        {"notes.tmp", 0, false},
        {"Anna.txt.tmp", 0, false},
        {"Bert.ply.tmp-abcdef", 1, false},
        {"Cleo.ply.tmp-abcdef", 2, false},
    };
    fs::create_directory("target");
    for (const Case& c : cases) {
        if (c.kind == 0) writeBytes(c.name, {9, 9, 9, 9, 9});
        if (c.kind == 1) fs::create_directory(c.name);
        if (c.kind == 2) fs::create_symlink("target", c.name);
    }
    playerDialogResult = 0;
    quorbMain();
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(fs::symlink_status(c.name)), !c.swept) << c.name;
}

} // namespace
