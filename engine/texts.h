// The puzzle texts: one table of lines, a block per puzzle, ending with "END".
//
// A block is its row's key ("S01" for puzzle index 0, "S02"...), the title, the intro lines, up to
// four hint groups each opened by "H-", and "C" followed by the commentary. A line of three
// characters or fewer ends the group before it; every line shown is at least four characters, and
// a blank one is four spaces. "C" is the only one-character line. A block after "END" is never
// found: a new puzzle's block goes just before it.
#pragma once

// How many lines the table holds, "END" included: counted from the table itself.
extern const int PUZZLE_TEXT_LINES;
extern const char* const PuzzleTextTable[];

// The line after the key line of the puzzle index's block (its title), or 0 when it has none.
int puzzleTextLine(int index);
// Sets textIndex to puzzleTextLine(puzzleIndex).
void findPuzzleText();
