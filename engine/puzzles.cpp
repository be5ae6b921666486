// The table of the puzzles, and the record of any puzzle index.
#include "engine/puzzles.h"

#include <cstring>
#include <iterator>

#include "engine/colour_rules.h"
#include "engine/rules.h"
#include "engine/setup.h"

namespace {
// Keeps the puzzles in order of play and answers look-ups by index, key or group. puzzleAt gives
// every index a record, in the table or not, so callers need no range check of their own. The rest
// translates a state block between play order and the places used in files, toSavedPlaces one way
// and toPlayOrder the other. Each changes the block in place, so running one twice would move the
// flags twice. With the present rows savedAs equals the index and both leave the block as it was.
constexpr PuzzleGroup T = PuzzleGroup::Training;
constexpr PuzzleGroup L = PuzzleGroup::Laboratory;
constexpr PuzzleGroup F = PuzzleGroup::FinalExam;
constexpr int SAGE = SAGE_CELEBRATION;
} // namespace

// A new puzzle is a row just above the Final Exam's, saved at the next free place (22, 23...).
// clang-format off
const Puzzle Puzzles[] = {
    // key saved group rule               set-up                      cycle  max oneRow pixel  face
    {"S01",  0, T, ruleAllRed,            setUpRandomColours,         false, 4, false, false, 0},
    {"S02",  1, T, ruleCellRed,           setUpRandomColours,         false, 4, false, false, 0},
    {"S03",  2, T, ruleRedInOrder,        setUpRandomColours,         false, 4, false, false, 0},
    {"S04",  3, T, ruleHomeInOrder,       setUpSwappedHome,           false, 4, false, false, 0},
    {"S05",  4, T, ruleTwoTailedMouse,    setUpTwoTailedMouse,        false, 4, false, false, 0},
    {"S06",  5, L, ruleFlipFlop,          setUpClickedHome,           false, 4, false, false, 3},
    {"S07",  6, L, ruleTrailOfOne,        setUpColourCycle,           true,  4, true,  false, 1},
    {"S08",  7, L, ruleTrailOfTwo,        setUpColourCycle,           true,  4, true,  false, 2},
    {"S09",  8, L, ruleHappyGuy,          setUpClickedHome,           false, 4, false, false, 3},
    {"S10",  9, L, ruleEfficientHappyGuy, setUpClickedHome,           false, 4, false, false, 1},
    {"S11", 10, L, ruleTrailOfThree,      setUpColourCycle,           true,  4, true,  false, 2},
    {"S12", 11, L, ruleAllButOne,         setUpColourCycle,           true,  1, false, false, 3},
    {"S13", 12, L, ruleBackwards,         setUpClickedHome,           false, 4, false, false, 1},
    {"S14", 13, L, ruleSliding,           setUpSwappedAroundTheFace,  false, 4, false, false, 2},
    {"S15", 14, L, ruleOutOfSync,         setUpColourCycle,           true,  4, true,  false, 3},
    {"S16", 15, L, ruleOutOfTouch,        setUpColourCycle,           true,  4, true,  false, 1},
    {"S17", 16, L, ruleClover,            setUpClickedByPosition,     false, 4, false, false, 2},
    {"S18", 17, L, ruleOneLeaf,           setUpLeftClickedByPosition, false, 4, false, false, 3},
    {"S19", 18, L, ruleColourSpelling,    setUpColourCycle,           true,  4, false, false, 1},
    {"S20", 19, L, ruleReverseZen,        setUpSwappedByPosition,     false, 4, false, false, SAGE},
    {"S21", 20, L, ruleZen,               setUpZen,                   false, 4, false, true,  SAGE},
    {"S22", 21, F, ruleZenGarden,         setUpZenGarden,             false, 4, false, true,  SAGE},
};
// clang-format on
static_assert(std::size(Puzzles) == PUZZLE_COUNT, "PUZZLE_COUNT is the number of rows");
static_assert(PUZZLE_COUNT <= SOLVED_FLAGS, "a saved profile has a solved flag for each puzzle");

namespace {
// What an index outside the table gets: no text, the plainest rule and set-up. Below the table
// it counts as training, above it as the laboratory, as the numbering does.
const Puzzle BeforeFirst{"", -1, T, ruleAllRed, setUpPositionColours, false, 4, false, false, 0};
const Puzzle AfterLast{"", -1, L, ruleAllRed, setUpPositionColours, false, 4, false, false, SAGE};
} // namespace

// The reference points at static data and stays valid. Both range tests come before the array is
// read, so -1 and PUZZLE_COUNT never reach it.
const Puzzle& puzzleAt(int index) {
    if (index < 0) return BeforeFirst;
    if (index >= PUZZLE_COUNT) return AfterLast;
    return Puzzles[index];
}

const Puzzle& currentPuzzle() {
    return puzzleAt(puzzleState.puzzleIndex);
}

// Index 4 gives 5, index 5 gives 1 and the Final Exam at index 21 gives 17. The 4 is right only
// while exactly five Training rows open the table.
long long puzzleNumber(int index) {
    long long i = index;
    return puzzleAt(index).group == PuzzleGroup::Training ? i + 1 : i - 4;
}

int puzzleIndexOf(const char* key) {
    for (int i = 0; i < PUZZLE_COUNT; ++i)
        if (std::strcmp(Puzzles[i].key, key) == 0) return i;
    return -1;
}

// Searches by group, so the answer follows the row when puzzles are added above it.
int finalExamIndex() {
    for (int i = 0; i < PUZZLE_COUNT; ++i)
        if (Puzzles[i].group == PuzzleGroup::FinalExam) return i;
    return -1;
}

// The range test must come first because the array is read directly, without puzzleAt.
bool isFinalExam(int index) {
    return index >= 0 && index < PUZZLE_COUNT && Puzzles[index].group == PuzzleGroup::FinalExam;
}

namespace {
int rowCount(std::span<const Puzzle> rows) {
    return static_cast<int>(rows.size());
}

int placeOf(std::span<const Puzzle> rows, int index) {
    return index >= 0 && index < rowCount(rows) ? rows[static_cast<std::size_t>(index)].savedAs
                                                : index;
}

// The reverse of placeOf has to search, since savedAs need not rise with the index. If two rows
// shared a place, the first would win.
int indexAt(std::span<const Puzzle> rows, int place) {
    for (int i = 0; i < rowCount(rows); ++i)
        if (rows[static_cast<std::size_t>(i)].savedAs == place) return i;
    return place;
}

// Open counts: n opens the first n of the one order, so the count in the other order opens
// everything up to the furthest of those.
template <typename Map> std::int32_t openCount(std::int32_t count, int rows, Map map) {
    if (count < 1 || count > rows) return count;
    int furthest = 0;
    // Say three rows are saved at 0, 2 and 1. A file's count of 2 covers places 0 and 1, which are
    // rows 0 and 2, so furthest is 2 and the play count becomes 3. While the places are distinct,
    // a conversion can raise a count but not lower it.
    for (int i = 0; i < count; ++i)
        if (map(i) > furthest) furthest = map(i);
    return furthest + 1;
}
} // namespace

void toSavedPlaces(PuzzleState& state, std::span<const Puzzle> rows) {
    int n = rowCount(rows);
    std::int32_t solved[SOLVED_FLAGS];
    // The flags move through a copy, because writing straight into state.solved could overwrite
    // one that a later row has still to read. Starting from the old values also keeps the flags
    // that no row claims.
    std::memcpy(solved, state.solved, sizeof solved);
    for (int i = 0; i < n && i < SOLVED_FLAGS; ++i) {
        int place = placeOf(rows, i);
        if (place >= 0 && place < SOLVED_FLAGS) solved[place] = state.solved[i];
    }
    std::memcpy(state.solved, solved, sizeof solved);
    state.puzzleIndex = placeOf(rows, state.puzzleIndex);
    state.unlockedCount =
        openCount(state.unlockedCount, n, [&](int i) { return placeOf(rows, i); });
}

void toPlayOrder(PuzzleState& state, std::span<const Puzzle> rows) {
    int n = rowCount(rows);
    std::int32_t solved[SOLVED_FLAGS];
    std::memcpy(solved, state.solved, sizeof solved);
    for (int i = 0; i < n && i < SOLVED_FLAGS; ++i) {
        int place = placeOf(rows, i);
        // Here row i takes the flag kept at its place. With rows saved at 0, 2 and 1, row 1 reads
        // flag 2 and row 2 reads flag 1.
        if (place >= 0 && place < SOLVED_FLAGS) solved[i] = state.solved[place];
    }
    std::memcpy(state.solved, solved, sizeof solved);
    state.puzzleIndex = indexAt(rows, state.puzzleIndex);
    state.unlockedCount =
        openCount(state.unlockedCount, n, [&](int s) { return indexAt(rows, s); });
}
