// The play state: a new player's block, the saved bytes and the board primitives.
#include <climits>
#include <cstring>

#include "engine/puzzles.h"
#include "engine/reward_random.h"
#include "engine_fixture.h"

namespace {

// Takes a word number, not a byte offset: word 5 is bytes 20 to 23, lowest first. The bytes are
// joined unsigned and cast last, so four 0xFF come out as -1.
std::int32_t savedWord(const unsigned char* bytes, int word) {
    std::uint32_t w = 0;
    for (int b = 0; b < 4; ++b)
        w |= static_cast<std::uint32_t>(bytes[word * 4 + b]) << (8 * b);
    return static_cast<std::int32_t>(w);
}

TEST_F(EngineTest, NewPlayerBlockHoldsTheDefaultsWordByWord) {
    unsigned char bytes[376];
    // The block is 94 words of 4 bytes. Filling it with 0xAB first makes a word that the save
    // leaves out show up as a wrong value, not as a lucky zero.
    std::memset(bytes, 0xAB, sizeof bytes);
    savePuzzleStateBytes(bytes);

    for (int w = 0; w < 5; ++w)
        EXPECT_EQ(savedWord(bytes, w), 0) << "reserved word " << w;
    // textIndex 1: the title line, just after "S01".
    const std::int32_t head[] = {1, 0, 0, 0, 0, 99, 99, 0, 0, 1};
    for (int w = 0; w < 10; ++w)
        EXPECT_EQ(savedWord(bytes, 5 + w), head[w]) << "word " << 5 + w;

    // Puzzle 0's board: home tiles, one draw per cell for its colour, from the clock's seed.
    rewardRandomSeed(clockSeed(1000));
    // Tick 1000 gives seed 1001, and puzzleRandom() then starts from 1002. Tiles fill words 15 to
    // 30 and colours words 31 to 46, and only the colours take draws.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(savedWord(bytes, 15 + i), i);
        EXPECT_EQ(savedWord(bytes, 31 + i), puzzleRandom() % 6 + 1) << "colour of cell " << i;
    }
    for (int w = 47; w < 94; ++w)
        EXPECT_EQ(savedWord(bytes, w), 0) << "word " << w;
}

TEST_F(EngineTest, NewPlayerForgetsTheOldPlayerEntirely) {
    // Even a reserved word is dirtied: newPuzzleState() has to clear it with the rest, after which
    // unlockedCount is 1, not 0.
    puzzleState.reserved[2] = 77;
    puzzleState.solved[5] = 1;
    puzzleState.stamps[3] = 9;
    puzzleState.allSolved = 1;
    puzzleState.unlockedCount = 12;
    puzzleState.puzzleIndex = 11;
    newPuzzleState();
    EXPECT_EQ(puzzleState.reserved[2], 0);
    EXPECT_EQ(puzzleState.solved[5], 0);
    EXPECT_EQ(puzzleState.stamps[3], 0);
    EXPECT_EQ(puzzleState.allSolved, 0);
    EXPECT_EQ(puzzleState.unlockedCount, 1);
    EXPECT_EQ(puzzleState.puzzleIndex, 0);
}

TEST_F(EngineTest, SavedBlockIsLittleEndianAndLoadsBack) {
    // Four different bytes, so a swapped order can't pass. unlockedCount is word 5, hence bytes 20
    // to 23; clickCount follows in 24 to 27.
    puzzleState.unlockedCount = 0x01020304;
    puzzleState.clickCount = -1;
    puzzleState.board.colours[15] = 6;
    puzzleState.allSolved = 1;
    unsigned char bytes[376];
    savePuzzleStateBytes(bytes);
    EXPECT_EQ(bytes[20], 0x04);
    EXPECT_EQ(bytes[21], 0x03);
    EXPECT_EQ(bytes[22], 0x02);
    EXPECT_EQ(bytes[23], 0x01);
    for (int b = 24; b < 28; ++b)
        EXPECT_EQ(bytes[b], 0xFF);
    EXPECT_EQ(savedWord(bytes, 46), 6);
    EXPECT_EQ(savedWord(bytes, 93), 1);

    PuzzleState before = puzzleState;
    // Wipes the state between saving and loading, so that a load which did nothing couldn't pass
    // the comparison.
    newPuzzleState();
    loadPuzzleStateBytes(bytes);
    EXPECT_EQ(std::memcmp(&before, &puzzleState, sizeof before), 0);
}

TEST_F(EngineTest, RecolourByPositionGivesHomeRedAndTileModSixOtherwise) {
    struct Case {
        int cell, tile, colour;
    };
    Cells t = homeTiles();
    // Cell 0 holds tile 7, cell 5 the face, cell 12 tile 6, cell 7 tile 0, cell 6 tile 5.
    t[0] = 7;
    t[7] = 0;
    t[5] = 12;
    t[12] = 6;
    t[6] = 5;
    // Colour 3 is none of the expected results, so a cell that isn't recoloured shows.
    layBoard(t, allColours(3));
    recolourByPosition();
    // Being at home comes before the remainder: tile 1 in cell 1 gives 0, not 2. Away from home,
    // tile 5 gives 6, and tiles 0, 6 and 12 all give 1.
    const Case cases[] = {{0, 7, 2}, {5, 12, 1}, {12, 6, 1}, {7, 0, 1}, {6, 5, 6}, {1, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(puzzleState.board.tiles[c.cell], c.tile);
        EXPECT_EQ(puzzleState.board.colours[c.cell], c.colour) << "cell " << c.cell;
    }
    EXPECT_TRUE(drawCellCalls.empty());
}

TEST_F(EngineTest, SetCellDrawsOnlyWhileLive) {
    struct Case {
        int live, tile, colour;
        int wantTile, wantColour;
        bool draws;
    };
    const Case cases[] = {
        {0, 9, 2, 9, 2, false},   // silent: data only
        {1, 9, 2, 9, 2, true},    // live: data and a draw
        {1, -1, -1, 3, 5, true},  // live, -1 for both: only the redraw
        {0, -1, -1, 3, 5, false}, // silent, -1 for both: nothing at all
        {1, -1, 0, 3, 0, true},   // colour only
        {1, 4, -1, 4, 5, true},   // tile only
    };
    for (const Case& c : cases) {
        // Each case starts from tile 3 and colour 5, so an expected 3 or 5 means that -1 left the
        // field alone.
        puzzleState.board.tiles[3] = 3;
        puzzleState.board.colours[3] = 5;
        drawCellCalls.clear();
        clickState.live = c.live;
        setCell(3, c.tile, c.colour);
        EXPECT_EQ(puzzleState.board.tiles[3], c.wantTile);
        EXPECT_EQ(puzzleState.board.colours[3], c.wantColour);
        ASSERT_EQ(drawCellCalls.size(), c.draws ? 1u : 0u);
        if (c.draws) {
            EXPECT_EQ(drawCellCalls[0].position, 3);
            // The call carries the cell's resulting values, not the -1 passed in: (4, -1) draws
            // tile 4 with colour 5.
            EXPECT_EQ(drawCellCalls[0].tile, c.wantTile);
            EXPECT_EQ(drawCellCalls[0].colour, c.wantColour);
        }
    }
}

TEST_F(EngineTest, SwapCellsCarriesTileAndColourTogether) {
    layBoard(homeTiles(), allColours(0));
    puzzleState.board.colours[2] = 4;
    swapCells(2, 9);
    EXPECT_EQ(puzzleState.board.tiles[9], 2);
    EXPECT_EQ(puzzleState.board.colours[9], 4);
    EXPECT_EQ(puzzleState.board.tiles[2], 9);
    EXPECT_EQ(puzzleState.board.colours[2], 0);
    swapCells(9, 9);
    EXPECT_EQ(puzzleState.board.tiles[9], 2);
    EXPECT_TRUE(drawCellCalls.empty());
}

TEST_F(EngineTest, SolvedMeansEveryTileHomeAndRed) {
    layBoard(homeTiles(), allColours(0));
    // The same rule holds for each index tried: the puzzle being played doesn't change what counts
    // as solved.
    for (int index : {0, 8, finalExamIndex()}) {
        puzzleState.puzzleIndex = index;
        EXPECT_TRUE(boardSolved());
    }
    puzzleState.board.colours[9] = 1;
    EXPECT_FALSE(boardSolved());
    layBoard(homeTiles(), allColours(0));
    // Both colours are 0, so the swap leaves a board that is red all over and wrong only in its
    // tiles.
    swapCells(0, 1);
    EXPECT_FALSE(boardSolved());
}

TEST_F(EngineTest, PuzzleRandomStaysInRangeAndRepeats) {
    // Before any seeding the generator starts from 1; 41 is its first value from there.
    std::vector<int> fromOne = drawsAfter(1, 0, 3);
    EXPECT_EQ(fromOne[0], 41);
    for (std::uint32_t seed : {0u, 1u, 20000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        std::vector<int> first = drawsAfter(seed, 0, 2000);
        EXPECT_EQ(first, drawsAfter(seed, 0, 2000)) << seed;
        // The bounds alone would pass a generator stuck at low values, so the largest draw is
        // tracked too.
        int highest = 0;
        for (int v : first) {
            ASSERT_GE(v, 0);
            ASSERT_LE(v, 32767);
            highest = std::max(highest, v);
        }
        EXPECT_GT(highest, 30000) << "values reach the top of the range";
    }
    EXPECT_NE(drawsAfter(1, 0, 5), drawsAfter(2, 0, 5));
}

TEST(ClockSeed, ReadingsGiveSeedsOneToTwentyThousand) {
    struct Case {
        std::uint32_t tick;
        int seed;
    };
    // The seed is tick % 20000 + 1, taken unsigned: 0xFFFFFFFF is 4294967295, which leaves 7295
    // and gives 7296.
    const Case cases[] = {{0, 1},         {1, 2},     {19999, 20000},     {20000, 1},
                          {39999, 20000}, {40000, 1}, {0xFFFFFFFFu, 7296}};
    for (const Case& c : cases)
        EXPECT_EQ(clockSeed(c.tick), c.seed) << c.tick;
}

TEST_F(EngineTest, NewPlayerBoardIsDrawnFromTheClockSeed) {
    // These ticks give seeds 20000, 1 and 3457, so the first two lie on either side of the wrap.
    for (std::uint32_t tick : {39999u, 40000u, 123456u}) {
        setHeadlessTick(tick);
        newPuzzleState();
        Cells got = colours();
        rewardRandomSeed(clockSeed(tick));
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(got[i], puzzleRandom() % 6 + 1) << tick;
    }
}

TEST(RewardRandom, SameSeedSameDraws) {
    for (std::int32_t seed : {1, 20000, 4242, 0}) {
        rewardRandomSeed(seed);
        std::vector<std::int32_t> first;
        for (int i = 0; i < 50; ++i)
            first.push_back(rewardRandomNext());
        rewardRandomSeed(seed);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(rewardRandomNext(), first[i]) << seed;
    }
}

TEST(RewardRandom, SeedReseedsPuzzleRandomWithSeedPlusOne) {
    for (std::int32_t seed : {1, 777, 20000}) {
        // Seeding the reward generator also restarts puzzleRandom(), so a puzzle seed set before
        // this call is lost. Seed 777 leaves puzzleRandom() starting from 778.
        rewardRandomSeed(seed);
        int fromReward = puzzleRandom();
        seedPuzzleRandom(static_cast<std::uint32_t>(seed) + 1);
        EXPECT_EQ(fromReward, puzzleRandom()) << seed;
    }
}

TEST(RewardRandom, NextIsNeverNegative) {
    for (std::int32_t seed : {INT_MIN, -30011, -8, -1, 0, 1, 6, 13, 30010, INT_MAX}) {
        rewardRandomSeed(seed);
        for (int i = 0; i < 3000; ++i)
            ASSERT_GE(rewardRandomNext(), 0) << seed;
    }
}

TEST(RewardRandom, NextCombinesTwoDraws) {
    // Seed 6: multiplier 7; puzzleRandom starts from 7.
    rewardRandomSeed(6);
    std::int32_t next = rewardRandomNext();
    std::vector<int> raw;
    seedPuzzleRandom(7);
    raw.push_back(puzzleRandom());
    raw.push_back(puzzleRandom());
    // The first draw adds at most 32767 >> 3 = 4095 and the second is scaled by 7000. The largest
    // sum, 229373095, fits in 32 bits.
    EXPECT_EQ(next, (raw[0] >> 3) + raw[1] * 7 * 1000);
}

} // namespace
