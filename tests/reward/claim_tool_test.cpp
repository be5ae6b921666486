// Runs the built quorb-claim as the contest's organiser would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ToolRun {
    int status;
    std::string output; // standard output and error together
};

ToolRun runClaim(const std::vector<std::string>& args) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {-1, "no pipe"};
    pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(QUORB_CLAIM_TOOL));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(QUORB_CLAIM_TOOL, argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    ToolRun run{-1, ""};
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(ClaimTool, GenuineForgedAndMalformedClaims) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } runs[] = {
        {{"20010704123005", "42-Quorb", "RGAMKRSDUSCZVGHX"}, 0, "genuine"},
        {{"20000101000000", "0-Quorb", "XRCMXKJUBYMAEDIF"}, 0, "genuine"},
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
