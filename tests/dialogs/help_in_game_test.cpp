// The help viewer inside the whole game: F2 on the board opens it, and it pages and opens the
// help page there as it does on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/dialogs/dialog_fixture.h"

namespace {

#ifdef QUORB_SCRIPT_TOOL

// quorb-script's output lines, less the pointer and the sounds.
std::vector<std::string> playScript(const std::filesystem::path& dir, const std::string& script) {
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before the tool opens it.
    std::ofstream(dir / "play.qs") << script;
    // The cd lets the script be named without its folder, and 2>&1 brings error text into the same
    // pipe, so the test can search it and print it on failure.
    std::string command = "cd '" + dir.string() + "' && '" QUORB_SCRIPT_TOOL "' play.qs 2>&1";
    std::vector<std::string> lines;
    FILE* out = popen(command.c_str(), "r");
    // With no lines the test fails on both of its expectations, so a tool that could not be
    // started does not pass unnoticed.
    if (!out) return lines;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, out)) {
        std::string line(buffer);
        // The last line may come without a newline, so the end is checked before anything is cut.
        if (!line.empty() && line.back() == '\n') line.pop_back();
        // These events can fall between the ones the test looks for, and it needs those to be
        // neighbours.
        if (line.find("\"cursor\"") == std::string::npos &&
            line.find("\"sound\"") == std::string::npos)
            lines.push_back(line);
    }
    pclose(out);
    return lines;
}

using HelpInGame = ViewerTest;

TEST_F(HelpInGame, F2OpensTopicOneOverTheBoard) {
    // The player's name and the puzzle dialog come first and must be dealt with before F2 reaches
    // the board. In the viewer, 1006 is Next Topic and 1004 the web button, then Escape closes it
    // and close ends the game.
    std::vector<std::string> lines = playScript(work, "launch\n"
                                                      "expect-dialog IDD_PLAYER\n"
                                                      "type Anna\n"
                                                      "key Return\n"
                                                      "expect-dialog IDD_PUZZLE\n"
                                                      "key Escape\n"
                                                      "key F2\n"
                                                      "expect-dialog IDD_LAST\n"
                                                      "press 1006\n"
                                                      "press 1004\n"
                                                      "key Escape\n"
                                                      "close\n");
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    if (all.find("built without the game's shell") != std::string::npos)
        GTEST_SKIP() << "this quorb-script cannot launch the game";
    // std::search finds these only as an unbroken run, so paging to the next topic must add no
    // line between the opening and the web event.
    const std::vector<std::string> help{
        R"({"event":"dialog-open","name":"IDD_LAST","caption":"Help for Quorb - Trials of Tiles - 4.0"})",
        R"({"event":"web","address":"www.seascan.example/help.htm"})",
        R"({"event":"dialog-close","name":"IDD_LAST","result":0})",
    };
    auto at = std::search(lines.begin(), lines.end(), help.begin(), help.end());
    EXPECT_NE(at, lines.end()) << all;
    EXPECT_NE(all.find(R"({"event":"exit","code":0})"), std::string::npos) << all;
}

#endif

} // namespace
