// The puzzle texts: one table of 277 lines, a block per puzzle, ending with "END".
#pragma once

constexpr int PUZZLE_TEXT_LINES = 277;
extern const char* const PuzzleTextTable[PUZZLE_TEXT_LINES];

// Sets textIndex to the line after puzzleIndex's key line, or 0 when there is none.
void findPuzzleText();
