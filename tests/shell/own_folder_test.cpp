// Files the game did not write are never deleted: only the game's own folder (one it made and
// marked) loses its cut-short files and odd-sized profiles; a folder QUORB_DIR or --here points
// at keeps everything.
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/data_folder.h"
#include "players/player_files.h"
#include "shell/quorb_main.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {
void writeBytes(const std::string& path, std::size_t count) {
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}
} // namespace

TEST_F(ShellTest, OnlyAFolderTheGameMadeAndMarkedIsItsOwn) {
    struct Case {
        const char* what;
        bool here;
        const char* quorbDir; // relative to the test's folder
        const char* xdg;
        bool madeBefore;   // the folder was there before the game started
        bool markedBefore; // and bore the game's mark
        bool own;
    };
    const Case cases[] = {
        {"the own place, made now", false, nullptr, "data1", false, false, true},
        {"the own place, made and marked before", false, nullptr, "data2", true, true, true},
        {"the own place, there before without a mark", false, nullptr, "data3", true, false, false},
        {"QUORB_DIR, made now", false, "theirs1", "data4", false, false, false},
        {"QUORB_DIR, there before", false, "theirs2", "data5", true, false, false},
        {"QUORB_DIR at a marked folder", false, "theirs3", "data6", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::current_path(workDir);
        std::string xdg = workDir + "/" + c.xdg;
        std::string dir = c.quorbDir ? workDir + "/" + c.quorbDir : xdg + "/quorb";
        if (c.madeBefore) fs::create_directories(dir);
        if (c.markedBefore) writeBytes(dir + "/" + OWN_FOLDER_MARK, 10);
        std::string quorbDir = c.quorbDir ? dir : "";
        DataFolderChoice choice =
            chooseDataFolder(c.here, c.quorbDir ? quorbDir.c_str() : nullptr, xdg.c_str(), "/none");
        std::string problem;
        ASSERT_TRUE(enterDataFolder(choice.folder, problem)) << problem;
        EXPECT_EQ(ownDataFolder(choice), c.own);
        EXPECT_EQ(fs::exists(OWN_FOLDER_MARK), c.own || c.markedBefore);
    }
    fs::current_path(workDir);
    // --here is never the game's own, marked or not.
    writeBytes(OWN_FOLDER_MARK, 10);
    EXPECT_FALSE(ownDataFolder(chooseDataFolder(true, nullptr, nullptr, "/home/tess")));
    // A mark that is a link is no mark.
    fs::create_directories("data7/quorb");
    fs::create_symlink("/etc/hostname", std::string("data7/quorb/") + OWN_FOLDER_MARK);
    std::string problem;
    DataFolderChoice linked = chooseDataFolder(false, nullptr, (workDir + "/data7").c_str(), "");
    ASSERT_TRUE(enterDataFolder(linked.folder, problem));
    EXPECT_FALSE(ownDataFolder(linked));
}

TEST_F(ShellTest, AFolderThatIsNotTheGamesKeepsFilesTheGameDidNotWrite) {
    writeBytes("bunny.ply", 1000);
    writeBytes("scan.ply", 300);
    writeBytes("tiny.mov", 4);
    writeBytes("tiny.ply", 4);
    folderIsTheGames = false;
    playerDialogResult = 0;
    quorbMain();
    folderIsTheGames = true;
    for (const char* name : {"bunny.ply", "scan.ply", "tiny.mov", "tiny.ply"})
        EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_EQ(fileSize("bunny.ply"), 1000);

    // The same start in the game's own folder clears the cut-short ones, as it always has.
    quorbMain();
    EXPECT_FALSE(fs::exists("tiny.mov"));
    EXPECT_FALSE(fs::exists("tiny.ply"));
}
#endif
