// Runs the built quorb-claim as the contest's organiser would.
#pragma once

#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// Runs the claim tool as a child process and hands back its exit status with all it printed, so a
// test can check both. A status of -1 means no pipe or no normal exit.
struct ToolRun {
    int status;
    std::string output; // standard output and error together
};

inline ToolRun runClaim(const std::vector<std::string>& args) {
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
        // Reached only when execv fails; 127 stays apart from the 0, 1 and 2 the tests expect of
        // the tool.
        _exit(127);
    }
    // While the parent holds a write end, read never reports the end and the loop below hangs.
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
