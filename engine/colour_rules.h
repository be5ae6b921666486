// The seven colour-cycle puzzles: 6, 7, 10, 11, 14, 15 and 18.
#pragma once

// Steps the cell one place back along the colour cycle (0 wraps to maxColour) and redraws it.
void colourDown(int cell);

// Their rules, in the order of the puzzles that use them.
void ruleTrailOfOne();
void ruleTrailOfTwo();
void ruleTrailOfThree();
void ruleAllButOne();
void ruleOutOfSync();
void ruleOutOfTouch();
void ruleColourSpelling();
