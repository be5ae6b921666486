// Running the built quorb-script in a temporary folder and reading its output.
#include "tests/script/script_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
// Starts the built program through the shell and gathers what it did: standard output comes
// through a pipe and is cut into lines, standard error goes by way of a file, and the exit status
// comes from pclose. The runScript functions differ in the folder and the limits they pass in;
// limits is shell text put before the cd, so it must be empty or end in &&. The functions below
// then read the lines as JSON.
ScriptOutput runCommandIn(const fs::path& dir, const std::string& script, Input input,
                          const std::string& limits) {
    ScriptOutput run;
    if (dir.empty()) return run;
    // The unnamed stream is closed at the end of this statement, so the script is on disk before
    // the shell starts.
    std::ofstream(dir / "play.qs") << script;
    std::string command = limits + "cd '" + dir.string() + "' && '" QUORB_SCRIPT_PATH "' " +
                          (input == Input::File ? "play.qs" : "- < play.qs") + " 2> errors.txt";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::string out;
    char buffer[4096];
    std::size_t n;
    // Reads to the end of the output before pclose, so the program cannot be held up by a full
    // pipe.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    int raw = pclose(pipe);
    // The exit code has a meaning only if the process ended by itself.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(line);
    run.errors = fileText(dir / "errors.txt");
    return run;
}
} // namespace

ScriptOutput runScriptIn(const fs::path& dir, const std::string& script, Input input) {
    return runCommandIn(dir, script, input, "");
}

ScriptOutput runScriptWithin(int cpuSeconds, const std::string& script) {
    TempFolder dir("quorb-script");
    return runCommandIn(dir.path(), script, Input::File,
                        "ulimit -t " + std::to_string(cpuSeconds) + " && ");
}

ScriptOutput runScript(const std::string& script, Input input) {
    TempFolder dir("quorb-script");
    return runScriptIn(dir.path(), script, input);
}

Json parse(const std::string& line) {
    // With exceptions off, a line that is no JSON gives a discarded value, which eventsOf passes
    // over.
    return Json::parse(line, nullptr, false);
}

std::vector<Json> eventsOf(const ScriptOutput& run, const std::string& event) {
    std::vector<Json> found;
    for (const std::string& line : run.lines) {
        Json j = parse(line);
        if (j.is_object() && j.value("event", "") == event) found.push_back(j);
    }
    return found;
}

std::vector<Json> dumps(const ScriptOutput& run) {
    return eventsOf(run, "dump");
}

std::vector<std::string> eventTrail(const ScriptOutput& run) {
    std::vector<std::string> trail;
    for (const std::string& line : run.lines) {
        Json j = parse(line);
        std::string event = j.value("event", "?");
        if (event == "sound") {
            trail.push_back("sound " + j.value("name", ""));
        } else if (event == "cursor") {
            trail.push_back("cursor " + std::to_string(j.value("x", -1)) + " " +
                            std::to_string(j.value("y", -1)));
        } else if (event == "effect") {
            trail.push_back("effect " + std::to_string(j.value("kind", -1)));
        } else if (event == "solved") {
            trail.push_back("solved " + std::to_string(j.value("puzzleIndex", -1)));
        } else if (event == "dialog-open" || event == "dialog-close") {
            trail.push_back(event + " " + j.value("name", ""));
        } else {
            trail.push_back(event);
        }
    }
    return trail;
}
