// The board and the per-player play state: the one copy of each in the process.
#pragma once

#include <cstdint>

#include "platform/window.h"
#include "render/board.h"

constexpr int BOARD_CELLS = 16;
constexpr int FACE_TILE = 12;
constexpr int PUZZLE_COUNT = 22;
constexpr int SOLVED_FLAGS = 30;
constexpr int NO_CELL = 99;
// Clicks are counted up to here and no further, so the count and the stamps taken from it never
// overflow. No player clicks a billion times.
constexpr std::int32_t CLICK_COUNT_LIMIT = 1000000000;

// Rule result codes; 2 is never used.
constexpr int MoveValid = 0;
constexpr int MoveInvalid = 1;
constexpr int MoveLeftOnly = 3;
constexpr int MoveRightOnly = 4;

struct Board {
    std::int32_t tiles[BOARD_CELLS];
    std::int32_t colours[BOARD_CELLS];
};

// Saved as one raw block of 94 little-endian 32-bit words, in exactly this order.
struct PuzzleState {
    std::int32_t reserved[5];
    std::int32_t unlockedCount;
    std::int32_t clickCount;
    std::int32_t ringStyle;
    std::int32_t oneRow;
    std::int32_t ringDelay;
    std::int32_t lastCell;
    std::int32_t priorCell;
    std::int32_t justSolved;
    std::int32_t puzzleIndex;
    std::int32_t textIndex;
    Board board; // tiles, then colours
    std::int32_t stamps[BOARD_CELLS];
    std::int32_t solved[SOLVED_FLAGS];
    std::int32_t allSolved;
};
constexpr int PUZZLE_STATE_BYTES = 376;
static_assert(sizeof(PuzzleState) == PUZZLE_STATE_BYTES, "the saved block is 94 words");

extern PuzzleState puzzleState;

// The click being answered, never saved. The scrambler's silent clicks use it too; setupPuzzle
// puts the player's click back when they are done.
struct ClickState {
    int leftButton = 0; // 1 for the left button, 0 for the right
    int clickCell = 0;  // clickColumn + 4 * clickRow
    int clickColumn = 0;
    int clickRow = 0;
    // The pixel under the pointer, taken only in the puzzles that look at it.
    Colour sampledPixel = 0;
    // 1 while a click of the player's own is answered, 0 while a scramble clicks silently: only
    // the player's clicks draw as they go.
    int live = 0;
    int ruleResult = MoveValid;
};
extern ClickState clickState;

// Engine values, never saved.
extern int maxColour;
extern int introPending;

// The engine's state as a freshly started process has it: no puzzle state yet, no click, the
// colour cycle 0..4, the first intro pending, both generators unseeded, no reward text and no
// keyboard cursor.
void resetEngineState();

// One more click on puzzleState.clickCount, held at CLICK_COUNT_LIMIT.
void countOneClick();

// Board primitives.
// A cell number from outside (a loaded file, a click state) may be anything: only 0..15 is on
// the board.
bool onBoard(int cell);
// The current board's two arrays, indexed by cell.
std::int32_t* boardTiles();
std::int32_t* boardColours();
// The cell's tile and colour (-1 keeps either); a live click redraws the cell at once.
void setCell(int cell, int tile, int colour);
void swapCells(int a, int b);
void recolourByPosition();
int positionColour(int cell);
// Every tile home and red: the goal of every puzzle.
bool boardSolved();

// The engine's one pseudo-random generator, values 0..32767.
int puzzleRandom();
void seedPuzzleRandom(std::uint32_t seed);

// The saved block as 376 little-endian bytes, and back.
void savePuzzleStateBytes(unsigned char out[PUZZLE_STATE_BYTES]);
void loadPuzzleStateBytes(const unsigned char in[PUZZLE_STATE_BYTES]);

// One little-endian 32-bit word of a saved file, at a byte offset.
void putWord(unsigned char* out, int offset, std::int32_t value);
std::int32_t getWord(const unsigned char* in, int offset);
