// The table of the 22 puzzles, and the record of any puzzle index.
#include "engine/puzzles.h"

#include "engine/colour_rules.h"
#include "engine/rules.h"
#include "engine/setup.h"

namespace {
constexpr PuzzleGroup T = PuzzleGroup::Training;
constexpr PuzzleGroup L = PuzzleGroup::Laboratory;
constexpr PuzzleGroup F = PuzzleGroup::FinalExam;
constexpr int SAGE = SAGE_CELEBRATION;
} // namespace

// clang-format off
const Puzzle Puzzles[PUZZLE_COUNT] = {
    // key   group rule                   set-up                       cycle  max oneRow pixel  face
    {"S01", T, ruleAllRed,            setUpRandomColours,         false, 4, false, false, 0},
    {"S02", T, ruleCellRed,           setUpRandomColours,         false, 4, false, false, 0},
    {"S03", T, ruleRedInOrder,        setUpRandomColours,         false, 4, false, false, 0},
    {"S04", T, ruleHomeInOrder,       setUpSwappedHome,           false, 4, false, false, 0},
    {"S05", T, ruleTwoTailedMouse,    setUpTwoTailedMouse,        false, 4, false, false, 0},
    {"S06", L, ruleFlipFlop,          setUpClickedHome,           false, 4, false, false, 3},
    {"S07", L, ruleTrailOfOne,        setUpColourCycle,           true,  4, true,  false, 1},
    {"S08", L, ruleTrailOfTwo,        setUpColourCycle,           true,  4, true,  false, 2},
    {"S09", L, ruleHappyGuy,          setUpClickedHome,           false, 4, false, false, 3},
    {"S10", L, ruleEfficientHappyGuy, setUpClickedHome,           false, 4, false, false, 1},
    {"S11", L, ruleTrailOfThree,      setUpColourCycle,           true,  4, true,  false, 2},
    {"S12", L, ruleAllButOne,         setUpColourCycle,           true,  1, false, false, 3},
    {"S13", L, ruleBackwards,         setUpClickedHome,           false, 4, false, false, 1},
    {"S14", L, ruleSliding,           setUpSwappedAroundTheFace,  false, 4, false, false, 2},
    {"S15", L, ruleOutOfSync,         setUpColourCycle,           true,  4, true,  false, 3},
    {"S16", L, ruleOutOfTouch,        setUpColourCycle,           true,  4, true,  false, 1},
    {"S17", L, ruleClover,            setUpClickedByPosition,     false, 4, false, false, 2},
    {"S18", L, ruleOneLeaf,           setUpLeftClickedByPosition, false, 4, false, false, 3},
    {"S19", L, ruleColourSpelling,    setUpColourCycle,           true,  4, false, false, 1},
    {"S20", L, ruleReverseZen,        setUpSwappedByPosition,     false, 4, false, false, SAGE},
    {"S21", L, ruleZen,               setUpZen,                   false, 4, false, true,  SAGE},
    {"S22", F, ruleZenGarden,         setUpZenGarden,             false, 4, false, true,  SAGE},
};
// clang-format on

namespace {
// What an index outside the table gets: no text, the plainest rule and set-up. Below the table
// it counts as training, above it as the laboratory, as the numbering does.
const Puzzle BeforeFirst{"", T, ruleAllRed, setUpPositionColours, false, 4, false, false, 0};
const Puzzle AfterLast{"", L, ruleAllRed, setUpPositionColours, false, 4, false, false, SAGE};
} // namespace

const Puzzle& puzzleAt(int index) {
    if (index < 0) return BeforeFirst;
    if (index >= PUZZLE_COUNT) return AfterLast;
    return Puzzles[index];
}

const Puzzle& currentPuzzle() {
    return puzzleAt(puzzleState.puzzleIndex);
}

long long puzzleNumber(int index) {
    long long i = index;
    return puzzleAt(index).group == PuzzleGroup::Training ? i + 1 : i - 4;
}
