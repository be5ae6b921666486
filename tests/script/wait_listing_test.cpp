// What a long wait costs the runner in a crowded folder: the runner plays in this process, so the
// test can read how often it listed the folder for its file events, and the clock, between lines.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/script/script_run.h"
#include "tools/quorb-script/script_runner.h"

namespace {

constexpr int CROWD = 2000;

struct Moment {
    long long listings;
    std::uint32_t tick;
};

// Plays the launched lines in a folder of CROWD other files and notes, each time the program has
// settled before a line of `lines`, how often the folder was listed so far and the clock.
struct CrowdedRun {
    std::vector<Moment> moments;
    std::string output;
    int status = -1;
};

CrowdedRun playInCrowdedFolder(const std::string& start, const std::vector<std::string>& lines) {
    CrowdedRun run;
    TempFolder work("quorb-script");
    for (int i = 0; i < CROWD; ++i)
        std::ofstream(work.path() / ("note" + std::to_string(i) + ".txt")) << i;
    std::size_t next = 0;
    auto more = [&]() -> std::optional<std::string> {
        run.moments.push_back({folderListings(), tickCount()});
        if (next == lines.size()) return std::nullopt;
        return lines[next++];
    };
    std::istringstream in(start);
    std::ostringstream out;
    std::ostringstream err;
    run.status = runScript(in, more, out, err);
    run.output = out.str();
    return run;
}

TEST(ScriptWaitListing, AnHourOfTheTickingPlayerDialogListsTheFolderAsOftenAsAMillisecond) {
    // The face strip's timer ticks every 10 to 6000 ms, some thirty thousand times an hour; the
    // folder of two thousand files must not be listed at each of them.
    CrowdedRun run = playInCrowdedFolder("launch\nexpect-dialog IDD_PLAYER\n",
                                         {"wait 1", "wait 3600000", "key Escape"});
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_GE(run.moments.size(), 3u);
    const Moment& beforeShort = run.moments[0];
    const Moment& beforeLong = run.moments[1];
    const Moment& afterLong = run.moments[2];
    EXPECT_GE(afterLong.tick - beforeLong.tick, 3600000u) << "the hour did not pass";
    long long shortWait = beforeLong.listings - beforeShort.listings;
    long long longWait = afterLong.listings - beforeLong.listings;
    EXPECT_GT(shortWait, 0) << "a line inside the program still looks at the folder after it";
    EXPECT_EQ(longWait, shortWait);
    // What the folder holds is no program's doing: no file event for any of it.
    EXPECT_EQ(run.output.find("\"event\":\"file\",\"name\":\"note"), std::string::npos)
        << run.output;
}

} // namespace
