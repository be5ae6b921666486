// The seven colour-cycle puzzles: 6, 7, 10, 11, 14, 15 and 18.
#pragma once

// Steps the cell one place back along the colour cycle (0 wraps to maxColour) and redraws it.
void colourDown(int cell);
bool isColourPuzzle(int index);
// The colour puzzle's branch of applyRule, for the current puzzleIndex.
void applyColourRule();
