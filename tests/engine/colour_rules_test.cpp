// The colour-cycle rules of the Chromo puzzles, click by click.
#include "engine_fixture.h"

namespace {

// Plays the colour-cycle puzzles through click and compares whole boards after each step. A step
// lowers a colour by one and wraps from 0 to the puzzle's highest colour, so with a highest colour
// of 4 a cell goes 1, 0, 4, 3. The puzzles differ in which cells step besides the clicked one,
// which they find through lastCell and priorCell, so the order of clicks matters. In the one-row
// puzzles the top row is copied down, and topRow builds such a board from its four colours.
Cells topRow(int a, int b, int c, int d) {
    return {a, b, c, d, a, b, c, d, a, b, c, d, a, b, c, d};
}

TEST_F(EngineTest, ChromoOneStepsTheClickedColumn) {
    startPuzzle(6);
    EXPECT_EQ(colours(), topRow(1, 2, 3, 4));
    click(0, true);
    EXPECT_EQ(colours(), topRow(0, 2, 3, 4));
    EXPECT_EQ(puzzleState.ringDelay, 1);
    // Cell 8 is reduced to cell 0 of the top row before the same-cell test, so a click lower in
    // the column does not get round it.
    click(8, true); // column 0 again: the same cell twice in a row
    EXPECT_EQ(clickState.ruleResult, MoveInvalid);
    EXPECT_EQ(colours(), topRow(0, 2, 3, 4));
    // A click elsewhere frees column 0 again; its next step wraps from 0 to 4.
    click(1, true);
    click(0, true);
    EXPECT_EQ(colours(), topRow(4, 1, 3, 4));
}

TEST_F(EngineTest, ChromoTwoStepsThePreviousCellToo) {
    startPuzzle(7);
    click(2, true);
    EXPECT_EQ(colours(), topRow(1, 2, 2, 4)) << "nothing clicked before: one cell only";
    click(3, true);
    // Cell 3 steps from 4 to 3, and cell 2, clicked before it, steps again from 2 to 1.
    EXPECT_EQ(colours(), topRow(1, 2, 1, 3));
}

TEST_F(EngineTest, ChromoThreeCountsARepeatedCellTwice) {
    startPuzzle(10);
    click(1, true); // A
    click(1, true); // A again: invalid
    EXPECT_EQ(colours(), topRow(1, 1, 3, 4));
    click(3, true); // B: lastCell and priorCell are both A
    // B steps from 4 to 3. A steps once as lastCell and once as priorCell, from 1 to 0 and then to
    // 4, because the refused click also moved the bookkeeping on.
    EXPECT_EQ(colours(), topRow(1, 4, 3, 3));
    click(0, true); // C, then B, then A
    // C goes from 1 to 0, B from 3 to 2 and A from 4 to 3.
    EXPECT_EQ(colours(), topRow(0, 3, 3, 2));
}

TEST_F(EngineTest, ChromoFourTogglesEveryOtherCell) {
    startPuzzle(11);
    EXPECT_EQ(maxColour, 1);
    // Cells 5 and 9 share column 1. In a one-row puzzle both would be cell 1 and the second click
    // would be refused as a repeat.
    EXPECT_EQ(puzzleState.oneRow, 0);
    for (int c : colours())
        EXPECT_EQ(c, 1);
    click(5, true);
    EXPECT_EQ(puzzleState.ringDelay, 2);
    click(9, true);
    Cells want = allColours(1);
    want[5] = 0;
    want[9] = 0;
    EXPECT_EQ(colours(), want);
    click(9, true);
    EXPECT_EQ(clickState.ruleResult, MoveInvalid);
    EXPECT_EQ(colours(), want);
}

TEST_F(EngineTest, ChromoFiveStepsThePreviousCellTwoPlaces) {
    struct Case {
        int previous, want;
    };
    // Two steps down with the wrap: 1 goes to 0 and then 4, and 0 goes to 4 and then 3.
    const Case cases[] = {{1, 4}, {0, 3}, {4, 2}, {3, 1}, {2, 0}};
    for (const Case& c : cases) {
        startPuzzle(14);
        puzzleState.board.colours[1] = c.previous;
        // Makes cell 1 the previous click without clicking it, which would have changed its
        // colour.
        puzzleState.lastCell = 1;
        click(2, true);
        EXPECT_EQ(puzzleState.board.colours[1], c.want) << c.previous;
        EXPECT_EQ(puzzleState.board.colours[2], 2);
    }
}

TEST_F(EngineTest, ChromoSixLetsACellRestFourClicks) {
    struct Case {
        const char* name;
        int between; // clicks made elsewhere between the two left clicks on cell 0
        int want;    // cell 0's colour after the second click
        int stamp;
    };
    // Cell 0 starts at 1: the first click makes it 0; a second step would make it 4.
    const Case cases[] = {
        {"second click at count 4", 3, 0, 5},
        {"second click at count 5", 4, 4, 6},
    };
    for (const Case& c : cases) {
        startPuzzle(15);
        click(0, true);
        EXPECT_EQ(puzzleState.stamps[0], 1) << c.name;
        EXPECT_EQ(puzzleState.board.colours[0], 0) << c.name;
        for (int i = 0; i < c.between; ++i)
            click(i % 2 == 0 ? 1 : 2, false);
        click(0, true);
        EXPECT_EQ(puzzleState.board.colours[0], c.want) << c.name;
        EXPECT_EQ(puzzleState.stamps[0], c.stamp) << c.name;
    }
}

TEST_F(EngineTest, ChromoSevenWalksTheTileToCellZero) {
    startPuzzle(18);
    EXPECT_EQ(puzzleState.oneRow, 0);
    Cells c = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    layBoard(homeTiles(), c);
    click(3, true);
    // Tile 3 moves to cell 0 with its colour 4 unchanged, while the three tiles it passes shift
    // one cell right and each step down one colour: 1, 2, 3 become 0, 1, 2.
    const Cells wantTiles = {3, 0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const Cells wantColours = {4, 0, 1, 2, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    EXPECT_EQ(tiles(), wantTiles);
    EXPECT_EQ(colours(), wantColours);

    click(0, true);
    EXPECT_EQ(clickState.ruleResult, MoveLeftOnly);
    EXPECT_EQ(tiles(), wantTiles) << "a click on cell 0 changes nothing";
    click(0, true);
    EXPECT_EQ(sounds().back(), "IDS_CLICK") << "no same-cell test here";
}

TEST_F(EngineTest, RightClickInAColourPuzzleOnlyMovesTheBookkeeping) {
    for (int index : {6, 7, 10, 11, 14, 15, 18}) {
        startPuzzle(index);
        // Cleared so that the value checked below comes from the right click itself.
        puzzleState.ringDelay = 0;
        Cells t = tiles();
        Cells c = colours();
        click(1, false);
        EXPECT_EQ(tiles(), t) << index;
        EXPECT_EQ(colours(), c) << index;
        EXPECT_EQ(puzzleState.ringDelay, index == 11 || index == 18 ? 2 : 1) << index;
        EXPECT_EQ(puzzleState.clickCount, 1) << index;
        EXPECT_EQ(puzzleState.lastCell, 1) << index;
        EXPECT_EQ(sounds(), std::vector<std::string>{"IDS_NO_NO"}) << index;
        for (int s : puzzleState.stamps)
            EXPECT_EQ(s, 0) << index;
    }
}

TEST_F(EngineTest, ColourStepsRedrawWhileLive) {
    startPuzzle(7);
    // Nothing was clicked before, so this draws one cell; the next click draws two, which makes
    // three in all.
    click(0, true);
    click(1, true);
    // Cell 1, then the previous cell 0.
    ASSERT_EQ(drawCellCalls.size(), 3u);
    EXPECT_EQ(drawCellCalls[1].position, 1);
    EXPECT_EQ(drawCellCalls[1].colour, 1);
    EXPECT_EQ(drawCellCalls[2].position, 0);
    EXPECT_EQ(drawCellCalls[2].colour, 4);
}

} // namespace
