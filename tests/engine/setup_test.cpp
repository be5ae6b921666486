// The puzzles' start positions and the random draws each set-up takes.
#include <algorithm>

#include "engine/puzzles.h"
#include "engine/texts.h"
#include "engine_fixture.h"

namespace {

const int FINAL = finalExamIndex();

// Spells the rule out instead of calling recolourByPosition(), so the expected colours don't come
// from the code under test. Tile 7 in cell 0 gives 7 % 6 + 1 = 2.
Cells byPosition(const Cells& tiles) {
    Cells c;
    for (int i = 0; i < 16; ++i)
        c[i] = tiles[i] == i ? 0 : tiles[i] % 6 + 1;
    return c;
}

bool isPermutation(Cells tiles) {
    std::sort(tiles.begin(), tiles.end());
    for (int i = 0; i < 16; ++i) {
        if (tiles[i] != i) return false;
    }
    return true;
}

// Needs a real permutation: a tile that appears twice would be swapped with itself for ever. Each
// swap sends one tile home, so the swap count has the parity of the permutation.
bool evenPermutation(Cells tiles) {
    int swaps = 0;
    for (int i = 0; i < 16; ++i) {
        while (tiles[i] != i) {
            std::swap(tiles[i], tiles[tiles[i]]);
            ++swaps;
        }
    }
    return swaps % 2 == 0;
}

// How many draws a set-up takes: the next value tells where the sequence stands.
int drawsTaken(std::uint32_t seed) {
    // Read before the reseeding, which forgets where the set-up stopped. Three values, since a
    // single one could turn up earlier by chance. The generator has moved on when this returns.
    std::vector<int> next = {puzzleRandom(), puzzleRandom(), puzzleRandom()};
    seedPuzzleRandom(seed);
    std::vector<int> window = {puzzleRandom(), puzzleRandom(), puzzleRandom()};
    // After n slides the window holds draws n to n + 2, counted from 0. A set-up that took 16
    // draws is followed by draws 16 to 18, so the match comes at n = 16.
    for (int n = 0; n < 5000; ++n) {
        if (window == next) return n;
        window.erase(window.begin());
        window.push_back(puzzleRandom());
    }
    return -1;
}

TEST_F(EngineTest, SetupDrawsAFixedNumberOfValues) {
    // 16 is one draw a cell, which the one-row puzzles 6, 7, 10, 14 and 15 take too although their
    // colours come out fixed. 200 is 100 swaps of two draws, 900 is 300 clicks at three, 600 is
    // 300 at two.
    struct Case {
        int index, draws;
    };
    // Tile-moving scrambles: three draws a click with both buttons, two with the left only.
    const Case cases[] = {{0, 16},      {1, 16},           {2, 16},   {3, 200},  {4, 0},
                          {5, 900},     {6, 16},           {7, 16},   {8, 900},  {9, 900},
                          {10, 16},     {11, 16},          {12, 900}, {14, 16},  {15, 16},
                          {16, 900},    {17, 600},         {18, 16},  {19, 200}, {20, 900},
                          {FINAL, 900}, {PUZZLE_COUNT, 0}, {-3, 0}};
    for (const Case& c : cases) {
        for (std::uint32_t seed : {11u, 2024u}) {
            startPuzzle(c.index, seed);
            EXPECT_EQ(drawsTaken(seed), c.draws) << "puzzle " << c.index << " seed " << seed;
        }
    }
}

TEST_F(EngineTest, ColourSwapScrambleFollowsTheDrawOrder) {
    for (std::uint32_t seed : {5u, 99u, 31337u}) {
        startPuzzle(3, seed);
        Cells want = homeTiles();
        seedPuzzleRandom(seed);
        for (int n = 0; n < 100; ++n) {
            int a = puzzleRandom() % 16;
            int b = puzzleRandom() % 16;
            if (a == b) {
                // Equal draws still change the board: a = b = 5 swaps cells 0 and 8. Skipping the
                // pair would leave the two boards apart from there on.
                std::swap(want[0], want[8]);
            } else {
                std::swap(want[a], want[b]);
            }
        }
        EXPECT_EQ(tiles(), want) << seed;
        EXPECT_EQ(colours(), allColours(1)) << seed;
    }
}

TEST_F(EngineTest, ClickScrambleDrawsColumnRowThenButton) {
    for (bool leftOnly : {false, true}) {
        startPuzzle(1, 3);
        Cells want = colours();
        seedPuzzleRandom(77);
        scrambleClicks(40, leftOnly);
        seedPuzzleRandom(77);
        for (int n = 0; n < 40; ++n) {
            int column = puzzleRandom() % 4;
            int row = puzzleRandom() % 4;
            // The short circuit matters: with leftOnly the third draw isn't taken, and taking it
            // would shift the columns and rows that follow.
            bool left = leftOnly || puzzleRandom() % 2 == 1;
            // In puzzle 1 a left click clears the cell clicked, column 2 and row 1 being cell 6,
            // and a right click leaves the colours alone.
            if (left) want[column + 4 * row] = 0;
        }
        EXPECT_EQ(colours(), want) << leftOnly;
        EXPECT_TRUE(drawCellCalls.empty());
    }
}

TEST_F(EngineTest, SetupResetsThePerPuzzleFieldsButNotTheProgress) {
    // Puzzle 15 sets ringStyle and oneRow to 1, so the zeros checked below have to come from the
    // set-up of puzzle 2.
    startPuzzle(15);
    puzzleState.clickCount = 12;
    puzzleState.unlockedCount = 9;
    puzzleState.solved[3] = 1;
    puzzleState.allSolved = 1;
    puzzleState.lastCell = 4;
    puzzleState.priorCell = 5;
    puzzleState.justSolved = 1;
    puzzleState.ringDelay = 1;
    puzzleState.stamps[7] = 3;
    puzzleState.puzzleIndex = 2;
    setupPuzzle();
    EXPECT_EQ(puzzleState.lastCell, NO_CELL);
    EXPECT_EQ(puzzleState.priorCell, NO_CELL);
    EXPECT_EQ(puzzleState.justSolved, 0);
    EXPECT_EQ(puzzleState.ringStyle, 0);
    EXPECT_EQ(puzzleState.oneRow, 0);
    EXPECT_EQ(puzzleState.ringDelay, 0);
    EXPECT_EQ(puzzleState.stamps[7], 0);
    EXPECT_EQ(puzzleState.clickCount, 12);
    EXPECT_EQ(puzzleState.unlockedCount, 9);
    EXPECT_EQ(puzzleState.solved[3], 1);
    EXPECT_EQ(puzzleState.allSolved, 1);
    EXPECT_TRUE(erasePending(mainWindow));
}

TEST_F(EngineTest, SetupKeepsThePlayersClickState) {
    // These six scramble by simulated clicks, and a restart can itself run inside a player's
    // click. The fields of that click have to come out as they went in.
    for (int index : {5, 9, 16, 17, 20, FINAL}) {
        puzzleState.puzzleIndex = index;
        clickState.leftButton = 0;
        clickState.clickCell = 7;
        clickState.clickColumn = 3;
        clickState.clickRow = 1;
        clickState.ruleResult = MoveRightOnly;
        setupPuzzle();
        EXPECT_EQ(clickState.leftButton, 0) << index;
        EXPECT_EQ(clickState.clickCell, 7) << index;
        EXPECT_EQ(clickState.clickColumn, 3) << index;
        EXPECT_EQ(clickState.clickRow, 1) << index;
        EXPECT_EQ(clickState.ruleResult, MoveRightOnly) << index;
    }
}

TEST_F(EngineTest, StartPositionsHaveTheirShape) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        for (int index : {0, 1, 2}) {
            startPuzzle(index, seed);
            EXPECT_EQ(tiles(), homeTiles());
            for (int c : colours())
                EXPECT_TRUE(c >= 1 && c <= 6) << index;
        }
        // Scrambles that move tiles: none may be lost or doubled, and each colour has to follow
        // from where its tile ended up.
        for (int index : {5, 8, 9, 12, 16, 17, 19, 20, FINAL}) {
            startPuzzle(index, seed);
            EXPECT_TRUE(isPermutation(tiles())) << index << " seed " << seed;
            EXPECT_EQ(colours(), byPosition(tiles())) << index << " seed " << seed;
        }
        for (int index : {11, 18}) {
            startPuzzle(index, seed);
            EXPECT_EQ(tiles(), homeTiles());
            EXPECT_EQ(puzzleState.ringStyle, 1);
            for (int c : colours())
                EXPECT_TRUE(c >= 1 && c <= maxColour) << index;
        }
    }
}

TEST_F(EngineTest, OneRowPuzzlesAlwaysStartOneTwoThreeFour) {
    const Cells rows = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    for (int index : {6, 7, 10, 14, 15}) {
        for (std::uint32_t seed : {1u, 500u, 65535u}) {
            // A wrong value put in beforehand, so the 4 checked below must have been written by
            // this set-up.
            maxColour = 1;
            startPuzzle(index, seed);
            EXPECT_EQ(colours(), rows) << index;
            EXPECT_EQ(tiles(), homeTiles());
            EXPECT_EQ(maxColour, 4);
            EXPECT_EQ(puzzleState.oneRow, 1);
            EXPECT_EQ(puzzleState.ringStyle, 1);
            EXPECT_EQ(puzzleState.ringDelay, 0);
        }
    }
}

TEST_F(EngineTest, TwoTailedMouseStartsWithTileFourOnTheLeft) {
    startPuzzle(4);
    for (int i = 0; i < 16; ++i) {
        // Columns 0 and 1: cell 5 gets tile 4 and colour 0, cell 6 keeps tile 6 with colour 1.
        bool left = i % 4 < 2;
        EXPECT_EQ(puzzleState.board.tiles[i], left ? 4 : i) << i;
        EXPECT_EQ(puzzleState.board.colours[i], left ? 0 : 1) << i;
    }
}

TEST_F(EngineTest, SlidingPuzzleKeepsTheFaceHomeAndStaysSolvable) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        startPuzzle(13, seed);
        ASSERT_EQ(puzzleState.board.tiles[12], FACE_TILE) << seed;
        EXPECT_TRUE(isPermutation(tiles())) << seed;
        // Each slide swaps the face with a neighbour, flipping both the parity of the permutation
        // and the chessboard shade under the face. With the face back in cell 12 the slides are
        // even in number, so an odd permutation could never be solved.
        EXPECT_TRUE(evenPermutation(tiles())) << seed;
        EXPECT_EQ(colours(), byPosition(tiles())) << seed;
    }
}

TEST_F(EngineTest, ZenPuzzlesScrambleAsTheHappyGuy) {
    for (int index : {20, FINAL}) {
        for (std::uint32_t seed : {4u, 808u}) {
            // The same seed for both starts: the zen puzzle must end with the very tiles this
            // scramble gives, yet keep its own index and text.
            startPuzzle(puzzleIndexOf(HAPPY_GUY_KEY), seed);
            Cells t = tiles();
            startPuzzle(index, seed);
            EXPECT_EQ(puzzleState.puzzleIndex, index);
            EXPECT_STREQ(PuzzleTextTable[puzzleState.textIndex - 1], Puzzles[index].key);
            EXPECT_EQ(tiles(), t) << index;
            EXPECT_EQ(colours(), byPosition(t)) << index;
        }
    }
}

TEST_F(EngineTest, FinalExamSetupRestartsTimerTwoAtSixtySeconds) {
    // A timer already running with another interval, started before the tick is set to 5000, tells
    // a restart from a timer left alone.
    setTimer(mainWindow, 2, 20000);
    setHeadlessTick(5000);
    startPuzzle(FINAL);
    EXPECT_TRUE(timerActive(mainWindow, 2));
    EXPECT_EQ(timerInterval(mainWindow, 2), 60000u);
    EXPECT_EQ(timerStart(mainWindow, 2), 5000u);

    killTimer(mainWindow, 2);
    startPuzzle(20);
    EXPECT_FALSE(timerActive(mainWindow, 2));
}

TEST_F(EngineTest, EfficientGuySetupAtCountEighteenStartsOverOnce) {
    for (std::uint32_t seed : {3u, 42u, 9000u}) {
        puzzleState.puzzleIndex = 9;
        puzzleState.clickCount = 18;
        seedPuzzleRandom(seed);
        setupPuzzle();
        EXPECT_EQ(puzzleState.clickCount, 19) << seed;
        EXPECT_EQ(drawsTaken(seed), 1800) << "a whole second scramble inside the first";
        EXPECT_EQ(puzzleState.puzzleIndex, 9);
        EXPECT_TRUE(isPermutation(tiles())) << seed;
        EXPECT_EQ(colours(), byPosition(tiles())) << seed;

        // Away from that count the scramble runs once, and the count is left alone.
        puzzleState.clickCount = 17;
        // drawsTaken() has moved the generator, so the seed is set again before the second count.
        seedPuzzleRandom(seed);
        setupPuzzle();
        EXPECT_EQ(puzzleState.clickCount, 17) << seed;
        EXPECT_EQ(drawsTaken(seed), 900) << seed;
    }
}

TEST_F(EngineTest, RestartInTrainingChangesColoursNotTheCount) {
    startPuzzle(2);
    puzzleState.clickCount = 4;
    Cells before = colours();
    // setupPuzzle() doesn't seed, so it draws on from where the first set-up stopped and the
    // colours come out different.
    setupPuzzle();
    EXPECT_NE(colours(), before);
    EXPECT_EQ(puzzleState.clickCount, 4);
}

TEST_F(EngineTest, SetupOutsideThePuzzlesLaysThePlainBoard) {
    for (int index : {PUZZLE_COUNT, 99, -1}) {
        // An index outside the table is kept as it is, not clamped. Colours here go by cell alone:
        // cell 7 gets 7 % 6 + 1 = 2, and tiles at home aren't turned to 0.
        startPuzzle(index);
        EXPECT_EQ(tiles(), homeTiles());
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(puzzleState.board.colours[i], i % 6 + 1);
        EXPECT_EQ(puzzleState.puzzleIndex, index);
    }
}

} // namespace

namespace {

TEST_F(EngineTest, SetupIsSilentAndInstantButRepaints) {
    for (int index = 0; index < PUZZLE_COUNT; ++index) {
        puzzleState.puzzleIndex = index;
        clickState.live = 1; // a restart runs inside a player's click
        forgetRecords();
        std::uint32_t start = tickCount();
        setupPuzzle();
        // With live at 1 setCell() would draw, so the set-up must not reach it in that state; the
        // pending erase repaints the window instead.
        EXPECT_TRUE(drawCellCalls.empty()) << index;
        EXPECT_TRUE(effectCalls.empty()) << index;
        EXPECT_TRUE(headlessEvents().empty()) << index;
        EXPECT_EQ(tickCount(), start) << index;
        EXPECT_TRUE(erasePending(mainWindow)) << index;
    }
}

} // namespace
