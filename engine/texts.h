// The puzzle texts: one table of 277 lines, a block per puzzle, ending with "END".
//
// A block is its key ("S01" for puzzle index 0 .. "S22" for index 21), the title, the intro lines,
// up to four hint groups each opened by "H-", and "C" followed by the commentary. A line of three
// characters or fewer ends the group before it; every line shown is at least four characters, and
// a blank one is four spaces. "C" is the only one-character line.
#pragma once

constexpr int PUZZLE_TEXT_LINES = 277;
extern const char* const PuzzleTextTable[PUZZLE_TEXT_LINES];

// Sets textIndex to the line after puzzleIndex's key line (the title), or 0 when there is none.
void findPuzzleText();
