// One record per puzzle: everything the game knows of a puzzle besides its rule's and its
// set-up's own code, its texts and its art. Adding a puzzle is a row here, its rule, its set-up,
// its block of texts and its picture.
#pragma once

#include "engine/state.h"

// Where a puzzle sits on the Puzzles menu and in the caption. The Final Exam's caption still
// says "Labratory".
enum class PuzzleGroup { Training, Laboratory, FinalExam };

struct Puzzle {
    const char* key;   // its text block's key line, "S01".."S22"
    PuzzleGroup group; // the menu's part and the caption's word
    void (*rule)();    // what a click does (applyRule)
    void (*setUp)();   // how the board starts (setupPuzzle)
    // The colour-cycle puzzles: cells show rings of the cycle 0..maxColour, and in the one-row
    // ones only the top row is played, the rows below mirroring it.
    bool colourCycle;
    int maxColour;
    bool oneRow;
    // The rule looks at the pixel under the pointer (clickState.sampledPixel).
    bool samplesPixel;
    // The celebration: the face of this row (0..3) of the tile sheet's face column zooms over the
    // board, or, for the sage's puzzles, the sage does and his large portrait follows.
    int celebrationFace;
};
constexpr int SAGE_CELEBRATION = -1;

// The table, puzzle index 0 first.
extern const Puzzle Puzzles[PUZZLE_COUNT];

// The record of a puzzle index. An index from a damaged profile has a record too: every left
// click paints the board red and the board starts in the colours of its cells' positions.
const Puzzle& puzzleAt(int index);
const Puzzle& currentPuzzle();

// The Happy Guy's puzzle: the Zen puzzles start from one of its scrambled positions.
constexpr int HAPPY_GUY_PUZZLE = 8;
constexpr int FINAL_PUZZLE = 21;

// The caption's and the menu's numbering: Training 01..05, then Labratory 01 from index 5 on.
long long puzzleNumber(int index);
