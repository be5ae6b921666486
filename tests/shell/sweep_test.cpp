// The start-up sweep removes the game's own files that were cut to 4 bytes, and nothing else.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/quorb_main.h"
#include "shell/start.h"
#include "tests/shell/shell_fixture.h"

namespace {
// Windows' file system ignores letter case, so H.PLY is a game file there as loading sees it.
#ifdef _WIN32
constexpr bool LETTER_CASE_IGNORED = true;
#else
constexpr bool LETTER_CASE_IGNORED = false;
#endif

void writeBytes(const std::string& path, int count) {
    std::ofstream(path, std::ios::binary) << std::string(static_cast<std::size_t>(count), 'x');
}
} // namespace

TEST_F(ShellTest, SweepRemovesOnlyFourByteGameFiles) {
    struct Case {
        const char* name;
        int size;
        bool swept;
    } cases[] = {
        {"a.ply", 4, true},       {"b.rec", 4, true},
        {"c.mov", 4, true},       {"d.cap", 4, true},
        {"notes.txt", 4, false},  {"e.ply", 5, false},
        {"f.ply", 3, false},      {"g.ply", 556, false},
        {"Quorb.rec", 20, false}, {"h.PLY", 4, LETTER_CASE_IGNORED},
        {"ply", 4, false},        {"i.ply.bak", 4, false},
        {".ply", 4, false},       {"j.Cap", 4, LETTER_CASE_IGNORED},
    };
    for (const Case& c : cases)
        writeBytes(c.name, c.size);
    // A folder and links look like game files by name, but are not ours to delete.
    std::filesystem::create_directory("folder.ply");
    writeBytes("folder.ply/inner.ply", 4);
    std::filesystem::create_directory("elsewhere");
    writeBytes("elsewhere/target.dat", 4);
    std::filesystem::create_symlink("elsewhere/target.dat", "link.ply");
    std::filesystem::create_symlink("nowhere.dat", "dangling.rec");

    sweepFourByteFiles();

    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(c.name), !c.swept) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory("folder.ply"));
    EXPECT_EQ(fileSize("folder.ply/inner.ply"), 4);
    EXPECT_TRUE(std::filesystem::is_symlink("link.ply"));
    EXPECT_EQ(fileSize("elsewhere/target.dat"), 4);
    EXPECT_TRUE(std::filesystem::is_symlink("dangling.rec"));
}

TEST_F(ShellTest, GameStartSweepsBeforeThePlayerDialog) {
    writeBytes("broken.ply", 4);
    playerDialogResult = 0;
    quorbMain();
    EXPECT_FALSE(std::filesystem::exists("broken.ply"));
}
