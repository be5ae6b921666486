// One record per puzzle: everything the game knows of a puzzle besides its rule's and its
// set-up's own code, its texts and its art. Adding a puzzle is a row here, its rule, its set-up,
// its block of texts and its picture; the Puzzles menu, the caption, the texts' look-up, the
// ending and the saved files all take the puzzle from its row.
#pragma once

#include <span>

#include "engine/state.h"

// Where a puzzle sits on the Puzzles menu and in the caption. The Final Exam's caption still
// says "Labratory".
enum class PuzzleGroup { Training, Laboratory, FinalExam };

struct Puzzle {
    const char* key; // its text block's key line, "S01", "S02"...
    // Where the puzzle's index and solved flag are kept in player files and movie headers. The
    // rows play in table order; a new puzzle takes the next free place here wherever it plays,
    // so files saved before it came still name the same puzzles.
    int savedAs;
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

// The table in the order of play, puzzle index 0 first; the Final Exam is the last row.
extern const Puzzle Puzzles[PUZZLE_COUNT];

// The record of a puzzle index. An index from a damaged profile has a record too: every left
// click paints the board red and the board starts in the colours of its cells' positions.
const Puzzle& puzzleAt(int index);
const Puzzle& currentPuzzle();

// The index of the row with that key, or -1.
int puzzleIndexOf(const char* key);
// The Happy Guy's puzzle: the Zen puzzles start from one of its scrambled positions.
constexpr const char* HAPPY_GUY_KEY = "S09";
// The Final Exam: the row whose group is FinalExam, and whether an index is it.
int finalExamIndex();
bool isFinalExam(int index);

// The caption's and the menu's numbering: Training 01..05, then Labratory 01 from index 5 on.
long long puzzleNumber(int index);

// A saved state block in memory names puzzles by index (order of play); in a file it names them
// by their rows' savedAs. These turn one into the other for the given rows: the index, the solved
// flags and the open count. Values that name no puzzle (a damaged file) pass through unchanged.
// A file's open count opens the first places; in play order the count opens every puzzle up to
// the last of those, so a puzzle added before the Final Exam opens with it.
void toSavedPlaces(PuzzleState& state, std::span<const Puzzle> rows);
void toPlayOrder(PuzzleState& state, std::span<const Puzzle> rows);
