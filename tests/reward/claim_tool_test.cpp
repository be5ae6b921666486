// Runs the built quorb-claim as the contest's organiser would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reward/claim_run.h"

namespace {

TEST(ClaimTool, GenuineForgedAndMalformedClaims) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } runs[] = {
        {{"20010704123005", "42-Quorb", "RGAMKRSDUSCZVGHX"}, 0, "genuine"},
        {{"20000101000000", "0-Quorb", "XRCMXKJUBYMAEDIF"}, 0, "genuine"},
        // The year is no part of the codes: any year gives the same check code, and the verdict
        // says that the year proves nothing.
        {{"00010704123005", "42-Quorb", "RGAMKRSDUSCZVGHX"}, 0, "the codes leave the year out"},
        {{"99990704123005", "42-Quorb", "RGAMKRSDUSCZVGHX"}, 0, "was not checked"},
        {{"20010704123005", "42-Quorb", "RGAMKRSDUSCZVGHY"}, 1, "not genuine"},
        {{"20010704123005", "41-Quorb", "RGAMKRSDUSCZVGHX"}, 1, "not genuine"},
        {{}, 2, "usage"},
        {{"20010704123005", "42-Quorb"}, 2, "usage"},
        {{"20010704123005", "42-Quorb", "RGAMKRSDUSCZVGHX", "extra"}, 2, "usage"},
        {{"20010231123005", "42-Quorb", "RGAMKRSDUSCZVGHX"}, 2, "date that does not exist"},
        {{"2001070412300", "42-Quorb", "RGAMKRSDUSCZVGHX"}, 2, "14 digits"},
        {{"20010704123005", "42", "RGAMKRSDUSCZVGHX"}, 2, "-Quorb"},
        {{"20010704123005", "42-Quorb", "RGAMKRSDUS"}, 2, "16 capital letters"},
    };
    for (const auto& r : runs) {
        std::string line;
        for (const std::string& arg : r.args)
            line += arg + " ";
        SCOPED_TRACE(line);
        ToolRun run = runClaim(r.args);
        EXPECT_EQ(run.status, r.status) << run.output;
        EXPECT_NE(run.output.find(r.says), std::string::npos) << run.output;
    }
}

} // namespace
