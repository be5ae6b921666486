// Runs quorb-script commands: against the engine on a board-sized headless main window, or,
// after a launch line, inside the real program.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "tools/quorb-script/script_launch.h"
#include "tools/quorb-script/script_parser.h"

// Makes the board-sized main window with its drawing surfaces, and routes the game's sounds,
// pointer moves, effects, solves and dialogs to out.
void startScriptRun(std::ostream& out);
// Runs one engine-level command; false (with a message) when it cannot be done.
bool runScriptCommand(const ScriptCommand& command, std::string& error);
// Reads and runs in line by line. A bad line stops the run before it runs and is reported on
// err; returns the exit status: 0, 1 when a command could not be done, 2 for a bad line.
int runScript(std::istream& in, std::ostream& out, std::ostream& err);
// The same, with the lines after a launch in `in` followed by those `more` gives.
int runScript(std::istream& in, LineSource more, std::ostream& out, std::ostream& err);

// The line being run, and giving up on it: reports the message on the error stream and ends the
// process with status 1. For failures deep inside the program's own loops.
void setScriptLine(int number);
[[noreturn]] void failScript(const std::string& message);
