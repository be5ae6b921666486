// The puzzle table: every row finds its texts, and an index outside the table still has a
// record that harms nothing.
#include <cstring>

#include "engine/puzzles.h"
#include "engine/setup.h"
#include "engine/texts.h"
#include "tests/engine/engine_fixture.h"

namespace {

TEST_F(EngineTest, EveryPuzzleFindsTheTextBlockOfItsKey) {
    for (int i = 0; i < PUZZLE_COUNT; ++i) {
        puzzleState.puzzleIndex = i;
        findPuzzleText();
        ASSERT_GT(puzzleState.textIndex, 0) << i;
        EXPECT_STREQ(PuzzleTextTable[puzzleState.textIndex - 1], Puzzles[i].key) << i;
    }
}

TEST_F(EngineTest, RowsThatCycleColoursAreSetUpWithTheirCycle) {
    for (int i = 0; i < PUZZLE_COUNT; ++i) {
        const Puzzle& puzzle = Puzzles[i];
        EXPECT_EQ(puzzle.colourCycle, puzzle.setUp == setUpColourCycle) << i;
        if (!puzzle.colourCycle) continue;
        startPuzzle(i);
        EXPECT_EQ(puzzleState.ringStyle, 1) << i;
        EXPECT_EQ(puzzleState.oneRow, puzzle.oneRow ? 1 : 0) << i;
        EXPECT_EQ(maxColour, puzzle.maxColour) << i;
    }
}

TEST_F(EngineTest, AnIndexOutsideTheTableHasAHarmlessRecord) {
    for (int index : {-1, PUZZLE_COUNT, 1000, -1000}) {
        const Puzzle& puzzle = puzzleAt(index);
        EXPECT_STREQ(puzzle.key, "") << index;
        EXPECT_EQ(puzzle.rule, ruleAllRed) << index;
        EXPECT_FALSE(puzzle.colourCycle || puzzle.samplesPixel) << index;
        puzzleState.puzzleIndex = index;
        findPuzzleText();
        EXPECT_EQ(puzzleState.textIndex, 0) << index;
    }
    // Numbered as the caption always numbered them: training below, laboratory above.
    EXPECT_EQ(puzzleNumber(-1), 0);
    EXPECT_EQ(puzzleNumber(PUZZLE_COUNT), PUZZLE_COUNT - 4);
}

} // namespace
