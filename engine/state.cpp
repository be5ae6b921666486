// The board, the play state and the click state: the one copy of each in the process.
#include "engine/state.h"

#include "engine/board_cursor.h"
#include "engine/board_paint.h"
#include "engine/constants.h"
#include "engine/puzzles.h"
#include "engine/reward_codes.h"
#include "engine/reward_random.h"

PuzzleState puzzleState;

ClickState clickState;

int maxColour = 4;
// The first puzzle's intro shows as soon as the game is idle.
int introPending = 1;

namespace {
// Process start and resetEngineState both use this state, so without a seeding the same draws come
// out each time.
constexpr std::uint32_t UNSEEDED = 1;
std::uint32_t randomState = UNSEEDED;
} // namespace

// Both random sources are reset together, since rewardRandomNext depends on its own multiplier as
// well as on randomState.
void resetEngineState() {
    puzzleState = PuzzleState{};
    clickState = ClickState{};
    maxColour = 4;
    introPending = 1;
    randomState = UNSEEDED;
    resetRewardRandom();
    rewardText[0] = 0;
    boardCursor = BoardCursor{};
}

bool onBoard(int cell) {
    return cell >= 0 && cell < BOARD_CELLS;
}

std::int32_t* boardTiles() {
    return puzzleState.board.tiles;
}

std::int32_t* boardColours() {
    return puzzleState.board.colours;
}

// The count stops at the limit instead of overflowing, and rules that test its remainder then see
// the same value on every further click.
void countOneClick() {
    if (puzzleState.clickCount < CLICK_COUNT_LIMIT) puzzleState.clickCount += 1;
}

// -1 means "leave as it is", because 0 is a real tile and a real colour: setCell(12, -1, 0) only
// reddens cell 12. The board is changed even when live is not 1; only the drawing is left out.
void setCell(int cell, int tile, int colour) {
    if (!onBoard(cell)) return;
    Board& board = puzzleState.board;
    if (tile != -1) board.tiles[cell] = tile;
    if (colour != -1) board.colours[cell] = colour;
    if (clickState.live == 1) drawPuzzleCell(cell, board.tiles[cell], board.colours[cell]);
}

// The colour travels with its tile. Equal cells leave the board unchanged, and if either cell is
// off the board neither is touched.
void swapCells(int a, int b) {
    if (!onBoard(a) || !onBoard(b)) return;
    Board& board = puzzleState.board;
    std::int32_t tile = board.tiles[a];
    std::int32_t colour = board.colours[a];
    board.tiles[a] = board.tiles[b];
    board.colours[a] = board.colours[b];
    board.tiles[b] = tile;
    board.colours[b] = colour;
}

// A tile at home is 0, red; others get 1 to 6, the + 1 keeping 0 free for home. Tile 9 in cell 3
// gives 9 % 6 + 1 = 4.
int positionColour(int cell) {
    std::int32_t tile = puzzleState.board.tiles[cell];
    return tile == cell ? 0 : tile % 6 + 1;
}

// Afterwards a cell is red exactly when its tile is home, so for rules that end with this,
// boardSolved depends on the tiles alone.
void recolourByPosition() {
    for (int i = 0; i < BOARD_CELLS; ++i)
        puzzleState.board.colours[i] = positionColour(i);
}

bool boardSolved() {
    for (int i = 0; i < BOARD_CELLS; ++i) {
        if (boardTiles()[i] != i || boardColours()[i] != 0) return false;
    }
    return true;
}

// A linear congruential generator that wraps modulo 2^32, hence the unsigned state. It returns
// bits 16 to 30, since the low bits of such a generator repeat quickly. The result is 0 to 32767,
// never negative, so callers can use % directly for a cell number.
int puzzleRandom() {
    randomState = randomState * PUZZLE_RANDOM_MULTIPLIER + PUZZLE_RANDOM_INCREMENT;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

void seedPuzzleRandom(std::uint32_t seed) {
    randomState = seed;
}

namespace {
// The block in saved order, as 94 words.
constexpr int SAVED_WORDS = PUZZLE_STATE_BYTES / 4;

// The order of these lines is the file layout, whatever the order of the struct's members.
// spreadWords must read in the same order, and a new field changes both functions and
// PUZZLE_STATE_BYTES. The reserved words are carried along so that loading and saving keeps them.
void collectWords(const PuzzleState& s, std::int32_t words[SAVED_WORDS]) {
    int n = 0;
    for (std::int32_t w : s.reserved)
        words[n++] = w;
    words[n++] = s.unlockedCount;
    words[n++] = s.clickCount;
    words[n++] = s.ringStyle;
    words[n++] = s.oneRow;
    words[n++] = s.ringDelay;
    words[n++] = s.lastCell;
    words[n++] = s.priorCell;
    words[n++] = s.justSolved;
    words[n++] = s.puzzleIndex;
    words[n++] = s.textIndex;
    for (std::int32_t w : s.board.tiles)
        words[n++] = w;
    for (std::int32_t w : s.board.colours)
        words[n++] = w;
    for (std::int32_t w : s.stamps)
        words[n++] = w;
    for (std::int32_t w : s.solved)
        words[n++] = w;
    words[n++] = s.allSolved;
}

void spreadWords(const std::int32_t words[SAVED_WORDS], PuzzleState& s) {
    int n = 0;
    for (std::int32_t& w : s.reserved)
        w = words[n++];
    s.unlockedCount = words[n++];
    s.clickCount = words[n++];
    s.ringStyle = words[n++];
    s.oneRow = words[n++];
    s.ringDelay = words[n++];
    s.lastCell = words[n++];
    s.priorCell = words[n++];
    s.justSolved = words[n++];
    s.puzzleIndex = words[n++];
    s.textIndex = words[n++];
    for (std::int32_t& w : s.board.tiles)
        w = words[n++];
    for (std::int32_t& w : s.board.colours)
        w = words[n++];
    for (std::int32_t& w : s.stamps)
        w = words[n++];
    for (std::int32_t& w : s.solved)
        w = words[n++];
    s.allSolved = words[n++];
}
} // namespace

void putWord(unsigned char* out, int offset, std::int32_t value) {
    // Unsigned bits make the shifts well defined for negative values. The lowest byte goes first
    // on any machine: 258 is written as 2, 1, 0, 0.
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

std::int32_t getWord(const unsigned char* in, int offset) {
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 128 or more
    // would be shifted into the sign bit.
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(in[offset + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

void savePuzzleStateBytes(unsigned char out[PUZZLE_STATE_BYTES]) {
    // Files name puzzles by their saved places, not by their places in the order of play.
    PuzzleState saved = puzzleState;
    // Only the copy is converted, so the running game keeps its puzzle numbers in play order.
    toSavedPlaces(saved, Puzzles);
    std::int32_t words[SAVED_WORDS];
    collectWords(saved, words);
    for (int i = 0; i < SAVED_WORDS; ++i)
        putWord(out, 4 * i, words[i]);
}

void loadPuzzleStateBytes(const unsigned char in[PUZZLE_STATE_BYTES]) {
    std::int32_t words[SAVED_WORDS];
    for (int i = 0; i < SAVED_WORDS; ++i)
        words[i] = getWord(in, 4 * i);
    spreadWords(words, puzzleState);
    // Until this runs, puzzleState still holds saved places, so nothing may use its puzzle numbers
    // between the two calls.
    toPlayOrder(puzzleState, Puzzles);
}
