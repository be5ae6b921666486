// Runs quorb-script commands against the engine on a headless main window.
#pragma once

#include <iosfwd>

#include "tools/quorb-script/script_parser.h"

// Makes the board-sized main window and routes the game's sounds and pointer moves to out.
void startScriptRun(std::ostream& out);
void runScriptCommand(const ScriptCommand& command, std::ostream& out);
// Reads and runs in line by line. A bad line stops the run before any of it happens and is
// reported on err; returns the exit status (0, or 2 for a bad line).
int runScript(std::istream& in, std::ostream& out, std::ostream& err);
