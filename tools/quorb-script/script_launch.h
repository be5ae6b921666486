// The launch mode of quorb-script: the real program on the headless backend, with the script's
// lines acting inside it from the backend's idle hook, so they reach into nested modal loops too.
#pragma once

#include <iosfwd>
#include <vector>

#include "tools/quorb-script/script_parser.h"

struct ScriptLine {
    int number = 0;
    ScriptCommand command;
};

// Whether this build has the game's entry point to launch.
bool launchAvailable();
// Starts the program on the given desktop and plays the lines inside it; returns quorb-script's
// exit status (0, or 1 when a line could not be done or the program would not end).
int launchProgram(const LaunchSettings& settings, const std::vector<ScriptLine>& lines);
