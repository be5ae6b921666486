// Stand-in until the puzzle texts land.
#include "engine/state.h"
#include "engine/texts.h"

const char* const PuzzleTextTable[PUZZLE_TEXT_LINES] = {"END"};

void findPuzzleText() { puzzleState.textIndex = 0; }
