// The machine failing while the game saves: the process killed at any moment, a full disk, a
// folder the game may not write to. The player's profile is always a whole one, old or new.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/state.h"
#include "platform/log.h"
#include "players/player_files.h"
#include "tests/support/files.h"
#include "tests/support/game_state.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::vector<unsigned char> profileImage() {
    unsigned char bytes[PLAYER_PROFILE_BYTES];
    savePlayerProfileBytes(bytes);
    return std::vector<unsigned char>(bytes, bytes + PLAYER_PROFILE_BYTES);
}

class SaveFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGameState();
        ASSERT_TRUE(writeLastPlayer("Anna"));
        loadPlayer();
    }
    // The folder goes after this, with the fixture.
    void TearDown() override {
        // A full-disk test that failed half-way leaves its disk mounted.
        ::umount2((work / "disk").c_str(), MNT_DETACH);
    }

    // Two different saved states of Anna's: the old one on disk, the new one being saved.
    void makeStates() {
        puzzleState.unlockedCount = 3;
        puzzleState.clickCount = 11;
        oldImage = profileImage();
        puzzleState.unlockedCount = 9;
        puzzleState.clickCount = 123;
        puzzleState.solved[4] = 1;
        newImage = profileImage();
    }

    TempFolder folder{"quorb-faults"};
    const fs::path work = folder.path();
    std::vector<unsigned char> oldImage, newImage;
};

TEST_F(SaveFaults, KilledWhileSavingLeavesTheOldOrTheNewProfile) {
    makeStates();
    std::mt19937 random(556);
    // The kills spread over a few saves' time on this disk (fsync on a real one is slow), so
    // some land before a save is down and some after.
    auto start = std::chrono::steady_clock::now();
    loadPuzzleStateBytes(oldImage.data());
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(savePlayer(""));
    auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - start) /
                   10;
    const unsigned spread = 2000u + 3u * static_cast<unsigned>(perSave.count());
    int kills = 0, sawNew = 0, sawOld = 0;
    for (int round = 0; round < 1000; ++round) {
        // The file starts each round as whichever state the last round left; the child saves
        // the other one, again and again, until it is killed.
        std::vector<unsigned char> onDisk = fileBytes("Anna.ply");
        if (onDisk.empty()) {
            loadPuzzleStateBytes(oldImage.data());
            ASSERT_TRUE(savePlayer(""));
            onDisk = oldImage;
        }
        const std::vector<unsigned char>& next = onDisk == oldImage ? newImage : oldImage;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            loadPuzzleStateBytes(next.data());
            for (;;)
                savePlayer("");
        }
        // From before the child's first write to well into its saving.
        ::usleep(static_cast<useconds_t>(random() % spread));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++kills;

        std::vector<unsigned char> after = fileBytes("Anna.ply");
        ASSERT_EQ(after.size(), static_cast<size_t>(PLAYER_PROFILE_BYTES)) << "round " << round;
        ASSERT_TRUE(after == oldImage || after == newImage) << "round " << round;
        (after == onDisk ? sawOld : sawNew) += 1;
    }
    // The game that starts next plays on from the whole profile and clears the leftover.
    loadPlayer();
    EXPECT_TRUE(puzzleState.unlockedCount == 3 || puzzleState.unlockedCount == 9);
    EXPECT_TRUE(savePlayer(""));
    EXPECT_FALSE(fs::exists("Anna.ply.tmp"));
    std::printf("kills survived: %d (the new profile was down in %d, the old one in %d)\n", kills,
                sawNew, sawOld);
    // Both outcomes happened, or the kills never fell inside a save.
    EXPECT_GT(sawNew, 0);
    EXPECT_GT(sawOld, 0);
}

TEST_F(SaveFaults, AFullDiskKeepsTheOldProfileWhole) {
    makeStates();
    // A disk of its own, a few pages, filled to the last byte before the save.
    fs::path disk = work / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "no tmpfs here: " << std::strerror(errno);
    fs::current_path(disk);
    loadPuzzleStateBytes(oldImage.data());
    ASSERT_TRUE(writeLastPlayer("Anna"));
    ASSERT_TRUE(savePlayer(""));
    {
        std::FILE* filler = std::fopen("filler", "wb");
        ASSERT_NE(filler, nullptr);
        char block[512] = {};
        while (std::fwrite(block, 1, sizeof block, filler) == sizeof block) {
        }
        std::fclose(filler);
    }
    loadPuzzleStateBytes(newImage.data());
    logErrorCount = 0;
    EXPECT_FALSE(savePlayer(""));
    EXPECT_GT(logErrorCount, 0);
    EXPECT_EQ(fileBytes("Anna.ply"), oldImage);
    EXPECT_FALSE(fs::exists("Anna.ply.tmp"));
    // Room again, and the save goes through.
    fs::remove("filler");
    EXPECT_TRUE(savePlayer(""));
    EXPECT_EQ(fileBytes("Anna.ply"), newImage);
    fs::current_path(work);
    ::umount(disk.c_str());
}

TEST_F(SaveFaults, AReadOnlyFolderLosesOnlyThisSessionsProgress) {
    makeStates();
    loadPuzzleStateBytes(oldImage.data());
    ASSERT_TRUE(savePlayer(""));
    // The session below runs as another user; these stand for the player's own files.
    fs::permissions("Anna.ply",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(LAST_PLAYER_FILE_NAME,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(work, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
    // Root writes anywhere, so the session runs as nobody, in a child of its own.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(10);
        std::memset(playerName, 0, sizeof playerName);
        puzzleState = PuzzleState{};
        loadPlayer();
        if (std::strcmp(playerName, "Anna") != 0 || puzzleState.unlockedCount != 3) ::_exit(11);
        // This session's progress, which has nowhere to go.
        puzzleState.unlockedCount = 9;
        if (savePlayer("")) ::_exit(12);
        if (writeLastPlayer("Bert")) ::_exit(13);
        // The game plays on: Bert starts new, and his save fails the same quiet way.
        loadPlayer();
        if (std::strcmp(playerName, "Bert") != 0 || puzzleState.unlockedCount != 1) ::_exit(14);
        if (savePlayer("")) ::_exit(15);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(work, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fileBytes("Anna.ply"), oldImage);
    EXPECT_EQ(fileBytes(LAST_PLAYER_FILE_NAME).size(), 20u);
    EXPECT_STREQ(reinterpret_cast<const char*>(fileBytes(LAST_PLAYER_FILE_NAME).data()), "Anna");
    EXPECT_FALSE(fs::exists("Anna.ply.tmp"));
    EXPECT_FALSE(fs::exists("Bert.ply"));
}

} // namespace

namespace {

TEST_F(SaveFaults, AnotherUsersPrivateProfileIsNeverSavedOver) {
    // A folder shared by two players; Anna's profile is hers alone (mode 600). The other player
    // typing "Anna" cannot read it: play goes on, and the file keeps its bytes, owner and mode.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to play as another user";
    makeStates();
    loadPuzzleStateBytes(oldImage.data());
    ASSERT_TRUE(savePlayer(""));
    fs::permissions("Anna.ply", fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(LAST_PLAYER_FILE_NAME, fs::perms::all);
    fs::permissions(work, fs::perms::all);
    struct stat before {};
    ASSERT_EQ(::stat("Anna.ply", &before), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setuid(65534) != 0) ::_exit(10);
        std::memset(playerName, 0, sizeof playerName);
        if (!writeLastPlayer("Anna")) ::_exit(11);
        loadPlayer();
        if (profileLoad.state != ProfileState::Unreadable) ::_exit(12);
        if (profileLoad.problem != FileProblem::NotAllowed) ::_exit(13);
        if (puzzleState.unlockedCount != 1) ::_exit(14);
        puzzleState.unlockedCount = 2;
        if (savePlayer("")) ::_exit(15);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(work, fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat after {};
    ASSERT_EQ(::stat("Anna.ply", &after), 0);
    EXPECT_EQ(fileBytes("Anna.ply"), oldImage);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced either";
}

} // namespace
