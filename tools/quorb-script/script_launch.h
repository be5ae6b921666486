// The launch mode of quorb-script: the real program on the headless backend, with the script's
// lines acting inside it from the backend's idle hook, so they reach into nested modal loops too.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "tools/quorb-script/script_parser.h"

struct ScriptLine {
    int number = 0;
    ScriptCommand command;
};

// Where more lines come from once a launched script's own lines are done: asked for one line
// each time the program has settled, so a caller can look at the game before it chooses; an
// empty answer ends the script. A line that does not read well fails the run.
using LineSource = std::function<std::optional<std::string>()>;

// Starts the program on the given desktop and plays the lines inside it; returns quorb-script's
// exit status (0, or 1 when a line could not be done or the program would not end).
int launchProgram(const LaunchSettings& settings, const std::vector<ScriptLine>& lines,
                  LineSource more = nullptr);

// How many times this process has listed the working directory for the file events: the figure
// that shows what a wait costs in a big folder.
long long folderListings();
