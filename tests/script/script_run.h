// Running the built quorb-script binary in a temporary working directory, and reading what it
// printed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/files.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct ScriptOutput {
    int status = -1;
    std::vector<std::string> lines; // standard output, a line each
    std::string errors;             // standard error
};

enum class Input { File, StandardInput };

// Runs the script in a fresh directory.
ScriptOutput runScript(const std::string& script, Input input = Input::File);
// Runs the script in the given directory, which stays for the test to look at. The script goes
// to play.qs and standard error to errors.txt there.
ScriptOutput runScriptIn(const fs::path& dir, const std::string& script, Input input = Input::File);

// Runs the script in a fresh directory with at most that many seconds of processor time: a run
// that would go on far longer is stopped (status -1) instead of holding the tests up.
ScriptOutput runScriptWithin(int cpuSeconds, const std::string& script);

Json parse(const std::string& line);
// The printed objects whose "event" is the given one.
std::vector<Json> eventsOf(const ScriptOutput& run, const std::string& event);
std::vector<Json> dumps(const ScriptOutput& run);
// The events of a run, as short strings: "sound IDS_CLICK", "cursor 50 50", "effect 2",
// "solved 3", "dialog-open IDD_PUZZLE", "dump".
std::vector<std::string> eventTrail(const ScriptOutput& run);
