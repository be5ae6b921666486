// What every loaded or played state must hold, whatever the files said: the fuzzers and the soak
// abort on the first value the game could never have made.
#pragma once

#include <cstdlib>

#include "engine/state.h"
#include "engine/texts.h"

inline bool cellOrNone(int value) {
    return (value >= 0 && value < BOARD_CELLS) || value == NO_CELL;
}

// Empty when the state is sound, else what is wrong.
inline const char* puzzleStateProblem(const PuzzleState& s) {
    for (int cell = 0; cell < BOARD_CELLS; ++cell) {
        if (s.board.tiles[cell] < 0 || s.board.tiles[cell] > 15) return "tile out of range";
        if (s.board.colours[cell] < 0 || s.board.colours[cell] > 6) return "colour out of range";
    }
    if (!cellOrNone(s.lastCell)) return "lastCell out of range";
    if (!cellOrNone(s.priorCell)) return "priorCell out of range";
    if (s.textIndex < 0 || s.textIndex >= PUZZLE_TEXT_LINES) return "textIndex out of the table";
    if (s.puzzleIndex < 0 || s.puzzleIndex >= PUZZLE_COUNT) return "puzzleIndex out of range";
    return nullptr;
}

inline void abortOnBadState() {
    if (puzzleStateProblem(puzzleState)) std::abort();
}
