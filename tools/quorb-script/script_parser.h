// The script language of quorb-script: one command a line, '#' starts a comment. Parsing knows
// nothing of the game, so it can be tested and fuzzed on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class ScriptCommandKind {
    Blank, // nothing but spaces or a comment
    NewPlayer,
    Puzzle,
    Click,
    Tick,
    Dump,
};

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Blank;
    std::uint32_t tick = 0; // new-player
    int puzzle = 0;         // puzzle
    bool left = true;       // click
    int x = 0;              // click
    int y = 0;              // click
};

struct ParsedLine {
    bool ok = true;
    ScriptCommand command;
    std::string error; // what is wrong, when not ok
};

// The board at scale 1 is 396 x 396 client pixels.
constexpr int SCRIPT_BOARD_SIZE = 396;

ParsedLine parseScriptLine(std::string_view line);
