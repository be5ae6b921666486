// A run in this process hooks the game's effects and solves into the caller's output. Once it is
// over the hooks go with it: game code that runs next in the same process (a test playing a movie
// after a run, say) must write nothing into a stream the caller may already have let go.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "engine/click.h"
#include "engine/state.h"
#include "tests/script/script_run.h"
#include "tests/support/game_state.h"
#include "tools/quorb-script/script_runner.h"

namespace {

TEST(ScriptRunEnd, GameCodeAfterTheRunWritesNothingIntoItsOutput) {
    TempFolder work("quorb-script");
    // Puzzle 0 refuses a right click with the shake, which the run reports as an effect.
    std::istringstream in("new-player 5\nclick right 10 10\n");
    std::ostringstream out, err;
    ASSERT_EQ(runScript(in, out, err), 0) << err.str();
    std::string during = out.str();
    ASSERT_NE(during.find(R"({"event":"effect","kind":2})"), std::string::npos) << during;

    // The same refused click, made by the game after the run has ended: no report of it goes
    // to the run's output, nor to the process's own.
    std::ostringstream standard;
    std::streambuf* kept = std::cout.rdbuf(standard.rdbuf());
    clickState.leftButton = 0;
    handleClick(10, 10);
    std::cout.rdbuf(kept);
    EXPECT_EQ(out.str(), during);
    EXPECT_EQ(standard.str(), "");
    EXPECT_TRUE(err.str().empty()) << err.str();
    resetGameState(1000);
}

} // namespace
