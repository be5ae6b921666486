// The tile-moving rules, click by click, against tables of boards.
#include "engine_fixture.h"
#include "platform/cursor.h"

namespace {

// Checks the tile-moving rules in two ways: a table of boards run straight through applyRule, and
// whole clicks that also show restarts, pointer moves, sounds and redraws. A RuleCase gives a
// board, a click and the board and verdict expected from it. The verdict names the buttons the
// rule accepts, not whether this click was one of them, so a right click can leave the board alone
// and still give MoveLeftOnly. The argument of applyRule says whether the move is live; when it is
// 0 the pauses, redraws and restarts tested here do not happen.
struct RuleCase {
    const char* name;
    // The index that selects the rule; the number at the front of each case name repeats it.
    int puzzle;
    Cells tiles, colours;
    int cell;
    bool left;
    int result;
    Cells wantTiles, wantColours;
};

// Repeats the fixture's homeTiles because that is a protected member, out of reach of the
// constants and helpers at file scope.
Cells home() {
    return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
}
Cells all(int c) {
    Cells cells;
    cells.fill(c);
    return cells;
}
// Works on its own copy, so the board passed in stays as it was and calls can be nested.
Cells with(Cells cells, std::initializer_list<std::pair<int, int>> changes) {
    for (auto [cell, value] : changes)
        cells[cell] = value;
    return cells;
}
Cells swapped(Cells cells, int a, int b) {
    std::swap(cells[a], cells[b]);
    return cells;
}
// The colours that go with a layout: 0 for a tile at home, otherwise 1 to 6 by tile number. Tile 9
// away from home gets 9 % 6 + 1 = 4.
Cells byPosition(const Cells& tiles) {
    Cells c;
    for (int i = 0; i < 16; ++i)
        c[i] = tiles[i] == i ? 0 : tiles[i] % 6 + 1;
    return c;
}
// Turns the twelve outer cells by one place and leaves 5, 6, 9 and 10 alone. The swaps must run in
// this order: they carry the content of cell 0 along the whole ring until it rests in cell 4,
// while each other outer cell's content moves back one place. From the home board, cell 0 ends
// with tile 1, cell 3 with tile 7 and cell 4 with tile 0.
Cells rotatedRing(Cells cells) {
    const int pairs[][2] = {{0, 1},   {1, 2},   {2, 3},   {3, 7},  {7, 11}, {11, 15},
                            {15, 14}, {14, 13}, {13, 12}, {12, 8}, {8, 4}};
    for (const auto& p : pairs)
        std::swap(cells[p[0]], cells[p[1]]);
    return cells;
}

// Cell 4 holds the face in the sliding-puzzle cases; cell 12 takes tile 4.
const Cells faceAt4 = swapped(home(), 4, 12);
// A ring of tiles away from home for the clover rules.
const Cells clover = swapped(swapped(home(), 0, 5), 6, 15);

TEST_F(EngineTest, TileRulesMoveTilesAsTheirPuzzlesSay) {
    // Tiles 0 and 7 are exchanged, and so are tiles 5 and 9, so tile 0 lies in cell 7 and tile 5
    // in cell 9.
    const Cells mixed = swapped(swapped(home(), 0, 7), 5, 9);
    // Two cases need a closer look. In puzzle 12 a click on 2 swaps cells 2 and 1, then 1 and 0,
    // then 2 and 15: tile 2 reaches cell 0, tile 0 cell 1, tile 15 cell 2 and tile 1 cell 15. In
    // puzzle 13 with the face in cell 4, cell 3 is one lower in number but ends the row above, so
    // it is not a neighbour and the click is invalid.
    const RuleCase cases[] = {
        {"1: left click on a red cell", 1, home(), all(0), 3, true, MoveLeftOnly, home(), all(0)},
        {"1: left click", 1, home(), all(2), 3, true, MoveLeftOnly, home(), with(all(2), {{3, 0}})},
        {"1: right click", 1, home(), all(2), 3, false, MoveLeftOnly, home(), all(2)},
        {"2: first cell", 2, home(), all(3), 0, true, MoveLeftOnly, home(), with(all(3), {{0, 0}})},
        {"3: tile 0 goes home", 3, mixed, all(1), 7, true, MoveLeftOnly, swapped(mixed, 7, 0),
         with(all(1), {{0, 0}})},
        {"3: tile 5 after 0..4", 3, mixed, with(all(1), {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}),
         9, true, MoveLeftOnly, swapped(mixed, 9, 5),
         with(all(1), {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}})},
        {"4: right click in column 1", 4, home(), all(1), 5, false, MoveInvalid, home(), all(1)},
        {"4: left click on cell 8", 4, with(home(), {{8, 4}}), all(1), 8, true, MoveValid, home(),
         with(all(1), {{8, 0}})},
        {"4: right click in column 3", 4, with(home(), {{7, 4}}), all(1), 7, false, MoveValid,
         home(), with(all(1), {{7, 0}})},
        {"4: left click in column 2", 4, with(home(), {{6, 4}}), all(1), 6, true, MoveInvalid,
         with(home(), {{6, 4}}), all(1)},
        {"5: right click on cell 10", 5, home(), all(0), 10, false, MoveValid,
         swapped(home(), 10, 14), byPosition(swapped(home(), 10, 14))},
        {"5: left click on cell 1", 5, home(), all(0), 1, true, MoveValid, swapped(home(), 1, 2),
         byPosition(swapped(home(), 1, 2))},
        {"8: face in 12, click 0", 8, home(), all(0), 0, true, MoveLeftOnly, swapped(home(), 0, 12),
         byPosition(swapped(home(), 0, 12))},
        {"8: right click", 8, home(), all(0), 0, false, MoveInvalid, home(), all(0)},
        {"12: click on 0", 12, home(), all(0), 0, true, MoveLeftOnly, swapped(home(), 0, 15),
         byPosition(swapped(home(), 0, 15))},
        {"12: click on 2",
         12,
         home(),
         all(0),
         2,
         true,
         MoveLeftOnly,
         {2, 0, 15, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1},
         byPosition({2, 0, 15, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1})},
        {"13: right of the face", 13, faceAt4, byPosition(faceAt4), 5, true, MoveLeftOnly,
         swapped(faceAt4, 4, 5), byPosition(swapped(faceAt4, 4, 5))},
        {"13: above the face", 13, faceAt4, byPosition(faceAt4), 0, true, MoveLeftOnly,
         swapped(faceAt4, 4, 0), byPosition(swapped(faceAt4, 4, 0))},
        {"13: below the face", 13, faceAt4, byPosition(faceAt4), 8, true, MoveLeftOnly,
         swapped(faceAt4, 4, 8), byPosition(swapped(faceAt4, 4, 8))},
        {"13: one before, but a row up", 13, faceAt4, byPosition(faceAt4), 3, true, MoveInvalid,
         faceAt4, byPosition(faceAt4)},
        {"13: the face itself", 13, faceAt4, byPosition(faceAt4), 4, true, MoveInvalid, faceAt4,
         byPosition(faceAt4)},
        {"13: far away", 13, faceAt4, byPosition(faceAt4), 10, true, MoveInvalid, faceAt4,
         byPosition(faceAt4)},
        {"16: left click on 5", 16, clover, all(0), 5, true, MoveValid, rotatedRing(clover),
         byPosition(rotatedRing(clover))},
        {"16: left click on 0", 16, clover, all(0), 0, true, MoveValid, rotatedRing(clover),
         byPosition(rotatedRing(clover))},
        {"17: inner cell 6", 17, clover, all(0), 6, true, MoveLeftOnly, swapped(clover, 3, 6),
         byPosition(swapped(clover, 3, 6))},
        {"17: ring cell 7", 17, clover, all(0), 7, true, MoveLeftOnly, rotatedRing(clover),
         byPosition(rotatedRing(clover))},
        {"17: ring cell 8", 17, clover, all(0), 8, true, MoveLeftOnly, rotatedRing(clover),
         byPosition(rotatedRing(clover))},
        {"17: right click", 17, clover, all(0), 8, false, MoveLeftOnly, clover, all(0)},
        {"19: cell 1 always swaps with 0", 19, home(), all(0), 1, true, MoveLeftOnly,
         swapped(home(), 0, 1), byPosition(swapped(home(), 0, 1))},
        {"19: cell 0", 19, home(), all(0), 0, true, MoveInvalid, home(), all(0)},
        {"20: face sent home by the right button", 20, swapped(home(), 12, 3), all(2), 3, false,
         MoveRightOnly, home(), with(all(2), {{12, 0}})},
        {"20: right click on a tile", 20, swapped(home(), 12, 3), all(2), 5, false, MoveLeftOnly,
         swapped(home(), 12, 3), all(2)},
    };
    for (const RuleCase& c : cases) {
        // The board is laid by hand and setupPuzzle is not called, so nothing here depends on the
        // random sequence.
        puzzleState.puzzleIndex = c.puzzle;
        layBoard(c.tiles, c.colours);
        clickState.leftButton = c.left ? 1 : 0;
        clickState.clickCell = c.cell;
        // handleClick normally works these out from the position. Here they are set by hand and
        // must agree with clickCell.
        clickState.clickColumn = c.cell % 4;
        clickState.clickRow = c.cell / 4;
        // No case expects -1, so a verdict left over from the case before cannot pass for a new
        // one.
        clickState.ruleResult = -1;
        applyRule(1);
        EXPECT_EQ(clickState.ruleResult, c.result) << c.name;
        EXPECT_EQ(tiles(), c.wantTiles) << c.name;
        EXPECT_EQ(colours(), c.wantColours) << c.name;
    }
}

TEST_F(EngineTest, FlipFlopRefusesTheRightColumnAndBottomRow) {
    // The right column and the bottom row, with cell 15 in both. Both buttons are refused on all
    // of them, even where one neighbour exists: cell 3 has a cell below it and cell 12 has one to
    // its right.
    for (int cell : {3, 7, 11, 12, 13, 14, 15}) {
        for (bool left : {true, false}) {
            puzzleState.puzzleIndex = 5;
            layBoard(homeTiles(), allColours(0));
            clickState.leftButton = left;
            clickState.clickCell = cell;
            clickState.clickColumn = cell % 4;
            clickState.clickRow = cell / 4;
            applyRule(1);
            EXPECT_EQ(clickState.ruleResult, MoveInvalid) << cell;
            EXPECT_EQ(tiles(), homeTiles()) << cell;
        }
    }
}

TEST_F(EngineTest, CloverRightClickTwiceRestoresTheBoard) {
    startPuzzle(16);
    Cells t = tiles();
    Cells c = colours();
    click(9, false);
    EXPECT_NE(tiles(), t);
    // The second click is on another cell, which shows that the right-button move does not depend
    // on where it lands and undoes itself.
    click(2, false);
    EXPECT_EQ(tiles(), t);
    EXPECT_EQ(colours(), c);
}

TEST_F(EngineTest, RedInOrderRestartsAndCentresThePointer) {
    struct Case {
        const char* name;
        Cells colours;
        int cell;
    };
    // Cells must be turned red in order from 0. The first case skips cell 2, and the second clicks
    // a cell that is already red.
    const Case cases[] = {
        {"cells 0, 1 red, click on 3", with(all(4), {{0, 0}, {1, 0}}), 3},
        {"click on a red cell", with(all(4), {{0, 0}, {5, 0}}), 5},
    };
    for (const Case& c : cases) {
        startPuzzle(2);
        // Moves the window away from the screen's origin, so that a pointer placed in window
        // coordinates would miss the expected point.
        moveWindow(mainWindow, 100, 40);
        puzzleState.clickCount = 6;
        layBoard(homeTiles(), c.colours);
        click(c.cell, true);
        EXPECT_EQ(puzzleState.clickCount, 7) << "the restart keeps counting: " << c.name;
        EXPECT_NE(colours(), c.colours) << c.name;
        // The laid board had red cells, so no zero anywhere means that a new board was set up.
        for (int colour : colours())
            EXPECT_GE(colour, 1) << "a fresh start: " << c.name;
        // The middle of cell 0, wherever the window's client area starts on the screen.
        EXPECT_EQ(cursorPos().x, clientToScreen(mainWindow, {50, 50}).x) << c.name;
        EXPECT_EQ(cursorPos().y, clientToScreen(mainWindow, {50, 50}).y) << c.name;
        EXPECT_EQ(sounds(), std::vector<std::string>{"IDS_CLICK"}) << "still valid: " << c.name;
        EXPECT_EQ(puzzleState.lastCell, c.cell) << c.name;
        EXPECT_TRUE(erasePending(mainWindow)) << c.name;
    }
}

TEST_F(EngineTest, HomeInOrderRestartsWithoutMovingThePointerOnAnEarlyTile) {
    startPuzzle(3);
    setCursorPos({7, 7});
    Cells t = swapped(homeTiles(), 2, 9);
    // Puts tile 2 in cell 9, so that the click on cell 9 plays tile 2 too early.
    layBoard(t, allColours(1));
    click(9, true); // tile 2 while cells 0 and 1 are not red
    EXPECT_NE(tiles(), t);
    // This restart leaves the pointer where it was; only the click on a red tile below moves it.
    EXPECT_EQ(cursorPos().x, 7);

    boardScale = 2;
    layBoard(homeTiles(), with(allColours(1), {{4, 0}}));
    click(4, true); // a red tile: restart and centre
    // The middle of cell 0 grows with the scale: 50 * 2 = 100.
    EXPECT_EQ(cursorPos().x, clientToScreen(mainWindow, {100, 100}).x);
    EXPECT_EQ(cursorPos().y, clientToScreen(mainWindow, {100, 100}).y);
}

TEST_F(EngineTest, BackwardsLogicPausesOnlyWhenLive) {
    startPuzzle(12);
    layBoard(homeTiles(), allColours(0));
    std::uint32_t start = tickCount();
    click(3, true);
    // Walking from cell 3 to cell 0 takes three steps, and the live pauses add up to 30 ticks.
    EXPECT_EQ(tickCount() - start, 30u);
    // Each step redraws its two cells, then the final swap redraws two more.
    EXPECT_EQ(drawCellCalls.size(), 8u);
    EXPECT_EQ(drawCellCalls.front().position, 3);
    EXPECT_EQ(drawCellCalls.back().position, 15);

    forgetRecords();
    start = tickCount();
    clickState.live = 0;
    clickState.clickCell = 3;
    // The same click as a trial run: the clock stands still and nothing is drawn.
    applyRule(0);
    EXPECT_EQ(tickCount(), start);
    EXPECT_TRUE(drawCellCalls.empty());
}

TEST_F(EngineTest, HappyGuyFaceClickRestartsOnlyWhenLive) {
    startPuzzle(8);
    int face = 0;
    while (puzzleState.board.tiles[face] != FACE_TILE)
        ++face;
    Cells before = tiles();
    clickState.clickCell = face;
    clickState.clickColumn = face % 4;
    clickState.clickRow = face / 4;
    clickState.leftButton = 1;
    // Not live, the rule still accepts the left button but keeps the board; the real click below
    // restarts it.
    applyRule(0);
    EXPECT_EQ(tiles(), before);
    EXPECT_EQ(clickState.ruleResult, MoveLeftOnly);

    click(face, true);
    EXPECT_NE(tiles(), before);
    EXPECT_EQ(colours(), byPosition(tiles()));
    EXPECT_EQ(sounds(), std::vector<std::string>{"IDS_CLICK"});
}

TEST_F(EngineTest, EfficientGuyRestartsOnTheNineteenthClick) {
    startPuzzle(9);
    // Left clicks on tiles that are not the face: each is a swap until count 18.
    for (int n = 0; n < 18; ++n) {
        // Picks cell 0, or cell 1 when the face is in 0, since a click on the face would not be an
        // ordinary swap.
        int cell = puzzleState.board.tiles[0] == FACE_TILE ? 1 : 0;
        Cells before = tiles();
        click(cell, true);
        EXPECT_NE(tiles(), before) << n;
    }
    EXPECT_EQ(puzzleState.clickCount, 18);
    int cell = puzzleState.board.tiles[0] == FACE_TILE ? 1 : 0;
    click(cell, true);
    EXPECT_EQ(puzzleState.clickCount, 20) << "the restart adds one, the handler another";
    EXPECT_EQ(puzzleState.lastCell, cell);
    // Eighteen clicks came before, yet no earlier cell is left: the restart clears the bookkeeping
    // before the handler records this click.
    EXPECT_EQ(puzzleState.priorCell, NO_CELL);
    EXPECT_EQ(colours(), byPosition(tiles()));
}

TEST_F(EngineTest, ZenLeftClickOnBlackSendsTheTileHome) {
    startPuzzle(20);
    Cells t = swapped(homeTiles(), 2, 9);
    layBoard(t, byPosition(t));
    // Cell 9 is column 1, row 2. The black pixel is placed exactly where the click will land,
    // because the rule looks at that one point.
    setPixel(windowSurface(mainWindow), 1 * 99 + 40, 2 * 99 + 40, rgb(0, 0, 0));
    clickState.leftButton = 1;
    handleClick(1 * 99 + 40, 2 * 99 + 40);
    EXPECT_EQ(tiles(), homeTiles());
    EXPECT_EQ(puzzleState.board.colours[2], 0);
    // Tile 9 is now at home in cell 9 but keeps 9 % 6 + 1 = 4; only the tile that was sent home
    // turns red.
    EXPECT_EQ(puzzleState.board.colours[9], byPosition(t)[2]) << "tile 9 keeps its colour";
}

TEST_F(EngineTest, ZenLeftClickElsewhereSwapsUpToFourteenOn) {
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        startPuzzle(20, seed);
        layBoard(homeTiles(), allColours(3));
        int x = 13;
        // The target lies 0 to 14 cells on from x, wrapping past 15. From 13 a remainder of 2
        // gives 15, 3 gives 16 and so cell 0, and 14 gives 27 and so cell 11; cell 12 is never
        // reached. A remainder of 0 is the cell itself and changes nothing.
        int e = drawsAfter(1000 + seed, 0, 1)[0] % 15 + x;
        if (e > 15) e -= 16;
        // drawsAfter has used up the first value, so the generator is seeded again to let the rule
        // draw the same one.
        seedPuzzleRandom(1000 + seed);
        click(x, true); // the window is white here: no black under the pointer
        EXPECT_EQ(tiles(), e == x ? homeTiles() : swapped(homeTiles(), x, e)) << seed;
    }
}

} // namespace
