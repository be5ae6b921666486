// The Linux program's options and the folder it keeps its players' files in. The Windows
// program has neither.
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/command_line.h"
#include "platform/data_folder.h"
#include "tests/shell/shell_fixture.h"

// Checks how the command line is read and answered, and how the folder for the players' files is
// chosen and entered. readStartOptions fills a StartOptions, which answerStartOptions turns into
// printed text and an exit status. chooseDataFolder is handed the settings as arguments, so its
// table needs no changes to the environment. enterDataFolder makes the folder if needed and moves
// the working directory there, so its tests use ShellTest and its temporary folder.
TEST(StartOptions, ReadsWhatTheCommandLineAsks) {
    struct Case {
        std::vector<const char*> args;
        StartAction action;
        bool here;
        const char* wrong;
    } cases[] = {
        {{"quorb"}, START_PLAY, false, ""},
        {{"quorb", "--here"}, START_PLAY, true, ""},
        {{"quorb", "--help"}, START_HELP, false, ""},
        {{"quorb", "-h"}, START_HELP, false, ""},
        {{"quorb", "--here", "--version"}, START_VERSION, true, ""},
        {{"quorb", "--version", "--bogus"}, START_VERSION, false, ""},
        {{"quorb", "--bogus", "--help"}, START_MISTAKE, false, "--bogus"},
        {{"quorb", "Anna.ply"}, START_MISTAKE, false, "Anna.ply"},
        {{"quorb", "--HERE"}, START_MISTAKE, false, "--HERE"},
    };
    for (const Case& c : cases) {
        // The first argument that settles the action wins: "--version --bogus" is a version
        // request with no mistake noted, while "--bogus --help" is a mistake. --here settles
        // nothing, so reading goes on and both it and --version are kept.
        StartOptions options = readStartOptions(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(options.action, c.action) << c.args.back();
        EXPECT_EQ(options.here, c.here) << c.args.back();
        EXPECT_EQ(options.wrong, c.wrong) << c.args.back();
    }
}

TEST(StartOptions, AnswersHelpVersionAndMistakes) {
    StartOptions help{START_HELP, false, "", "", false};
    StartOptions version{START_VERSION, false, "", "", false};
    StartOptions mistake{START_MISTAKE, false, "--bogus", "", false};
    testing::internal::CaptureStdout();
    EXPECT_EQ(answerStartOptions(version, "4.0"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "quorb 4.0\n");
    testing::internal::CaptureStdout();
    EXPECT_EQ(answerStartOptions(help, "4.0"), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("--here"), std::string::npos);
    testing::internal::CaptureStderr();
    // A mistake ends with status 2 and is reported on stderr, with the wrong argument in quotes;
    // the other two answers go to stdout with status 0.
    EXPECT_EQ(answerStartOptions(mistake, "4.0"), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("'--bogus'"), std::string::npos);
}

TEST(DataFolder, ChoosesTheFolderByOptionThenEnvironment) {
    struct Case {
        bool here;
        const char *quorbDir, *xdg, *home;
        const char* folder;
        bool found;
    } cases[] = {
        {false, nullptr, nullptr, "/home/tess", "/home/tess/.local/share/quorb", true},
        {false, nullptr, "/data", "/home/tess", "/data/quorb", true},
        {false, "", "", "/home/tess", "/home/tess/.local/share/quorb", true},
        // A relative XDG_DATA_HOME is not a valid setting.
        {false, nullptr, "data", "/home/tess", "/home/tess/.local/share/quorb", true},
        {false, "/games/q", "/data", "/home/tess", "/games/q", true},
        {false, "saves", nullptr, nullptr, "saves", true},
        {true, "/games/q", "/data", "/home/tess", "", true},
        // Without a home there is nowhere of the game's own: it must not fall back to here.
        {false, nullptr, nullptr, nullptr, "", false},
        {false, nullptr, nullptr, "", "", false},
        {false, nullptr, nullptr, "relative", "", false},
    };
    for (const Case& c : cases) {
        // The order is here, then quorbDir as given, then an absolute xdg plus "/quorb", then an
        // absolute home. Empty strings count as unset. An empty folder has two meanings that only
        // found tells apart: with true, stay in the present folder; with false, there is no place
        // at all.
        DataFolderChoice choice = chooseDataFolder(c.here, c.quorbDir, c.xdg, c.home);
        EXPECT_EQ(choice.folder, c.folder) << (c.home ? c.home : "(no home)");
        EXPECT_EQ(choice.found, c.found) << (c.home ? c.home : "(no home)");
    }
}

// Folder modes and mkdir's mode argument are POSIX's.
#ifndef _WIN32
TEST_F(ShellTest, DataFolderIsMadePrivateAndEntered) {
    // None of the three levels exists yet, so the parents must be made too, and each one is
    // checked for its mode.
    const std::string folder = workDir + "/share/deeper/quorb";
    std::string problem;
    ASSERT_TRUE(enterDataFolder(folder, problem)) << problem;
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder));
    for (const char* part : {"/share", "/share/deeper", "/share/deeper/quorb"}) {
        struct stat status;
        ASSERT_EQ(::stat((workDir + part).c_str(), &status), 0) << part;
        // The mask drops the file type bits and leaves the permissions; 0700 gives access to the
        // owner alone.
        EXPECT_EQ(status.st_mode & 0777, 0700u) << part;
    }
}

TEST_F(ShellTest, DataFolderThatExistsKeepsItsMode) {
    ASSERT_EQ(::mkdir("shared", 0755), 0);
    std::ofstream("shared/Anna.ply") << "kept";
    std::string problem;
    ASSERT_TRUE(enterDataFolder(workDir + "/shared/", problem)) << problem;
    // The relative name is found only if the working directory has moved into the folder, here
    // given with a trailing slash.
    EXPECT_TRUE(std::filesystem::exists("Anna.ply"));
    struct stat status;
    ASSERT_EQ(::stat(".", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);
}
#endif

TEST_F(ShellTest, DataFolderRefusedWhenSomethingElseIsInTheWay) {
    std::ofstream("quorb") << "a file, not a folder";
    std::ofstream("blocker") << "a file";
    // In the first path a file stands where the folder itself should be, in the second where its
    // parent should be.
    for (const std::string& folder : {workDir + "/quorb", workDir + "/blocker/quorb"}) {
        std::string problem;
        EXPECT_FALSE(enterDataFolder(folder, problem)) << folder;
        EXPECT_FALSE(problem.empty()) << folder;
        // A refusal must not move the working directory, or the second path would be tried from
        // another place.
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(workDir)) << folder;
    }
}
#endif
