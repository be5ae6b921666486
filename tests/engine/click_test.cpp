// A click on the board: where it lands, how it is judged and counted, what it unlocks.
#include "engine/puzzles.h"
#include "engine_fixture.h"
#include "platform/surface.h"

namespace {

// Drives handleClick and checks what a click leaves behind: the cell it resolves to, the rule's
// verdict, the click count, the last two cells, and the recorded sounds and effects. An invalid
// click is counted and remembered just as a valid one is, so several tests differ only in the
// button or the count they start from. Tests about unlocking set unlockedCount before startPuzzle,
// which leaves it alone. The menu item of a puzzle is NEXT_ITEM plus its index, so opening puzzle
// 2 enables NEXT_ITEM + 2.
constexpr int NEXT_ITEM = 40011;

TEST_F(EngineTest, RightClickInFirstPuzzleIsShakenOff) {
    startPuzzle(0);
    // Two tiles out of place, so that the left click below makes everything red but solves nothing.
    swapCells(0, 1);
    // Taken after the swap, so that the comparison below shows the refused click leaves the
    // disordered board as it is.
    Cells before = colours();
    click(6, false);
    EXPECT_EQ(colours(), before);
    // A refused click still counts and still becomes lastCell; the left click below then finds 6
    // there and moves it to priorCell.
    EXPECT_EQ(puzzleState.clickCount, 1);
    EXPECT_EQ(puzzleState.lastCell, 6);
    EXPECT_EQ(puzzleState.priorCell, NO_CELL);
    ASSERT_EQ(effectCalls.size(), 1u);
    EXPECT_EQ(effectCalls[0].kind, 2);
    EXPECT_EQ(effectCalls[0].first, 50);
    EXPECT_EQ(effectCalls[0].second, 4);
    EXPECT_EQ(effectCalls[0].third, 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{"IDS_NO_NO"});

    click(3, true);
    EXPECT_EQ(colours(), allColours(0));
    EXPECT_EQ(puzzleState.clickCount, 2);
    EXPECT_EQ(puzzleState.lastCell, 3);
    EXPECT_EQ(puzzleState.priorCell, 6);
    // Still the one effect from the right click: a valid click adds none.
    EXPECT_EQ(effectCalls.size(), 1u);
    EXPECT_EQ(sounds().back(), "IDS_CLICK");
    EXPECT_TRUE(erasePending(mainWindow));
}

TEST_F(EngineTest, ClickPositionMapsThroughTheScale) {
    struct Case {
        int scale, x, y;
        int column, row;
    };
    // A cell is 99 pixels wide times the scale, so x = 200 is column 2 at scale 1 (200 / 99) but
    // column 1 at scale 2 (200 / 198). The pairs 98, 99 and 197, 198 sit on either side of a cell
    // edge, and 395 and 791 are the last pixels of the board.
    const Case cases[] = {
        {2, 200, 100, 1, 0}, {1, 200, 100, 2, 1}, {1, 0, 0, 0, 0},     {1, 98, 99, 0, 1},
        {1, 395, 395, 3, 3}, {2, 791, 791, 3, 3}, {2, 197, 198, 0, 1},
    };
    for (const Case& c : cases) {
        startPuzzle(1);
        boardScale = c.scale;
        // handleClick takes only a position; it reads the button from clickState, so that has to
        // be set first.
        clickState.leftButton = 1;
        handleClick(c.x, c.y);
        EXPECT_EQ(clickState.clickColumn, c.column) << c.x << "," << c.y << " at scale " << c.scale;
        EXPECT_EQ(clickState.clickRow, c.row) << c.x << "," << c.y << " at scale " << c.scale;
        EXPECT_EQ(clickState.clickCell, c.column + 4 * c.row);
        EXPECT_EQ(puzzleState.board.colours[clickState.clickCell], 0);
    }
}

// Puzzle 1 never solves from clicks on cell 0 alone; right clicks there are invalid.
struct UnlockCase {
    const char* name;
    // Right clicks made before the valid ones; they raise the count but cannot open anything
    // themselves.
    int invalidFirst;
    int validClicks;
    bool opens;
};

TEST_F(EngineTest, ThirtyClicksOnTheNewestPuzzleOpenTheNext) {
    // The next puzzle opens on a valid click made when at least 30 clicks are already counted. The
    // thirtieth valid click finds only 29 and opens nothing; the thirty-first finds 30. With 20
    // invalid clicks first, the tenth valid click finds 29 and the eleventh finds 30.
    const UnlockCase cases[] = {
        {"thirty invalid then one valid", 30, 1, true},
        {"thirty valid", 0, 30, false},
        {"thirty-one valid", 0, 31, true},
        {"twenty invalid and ten valid", 20, 10, false},
        {"twenty invalid and eleven valid", 20, 11, true},
    };
    for (const UnlockCase& c : cases) {
        // Puzzle 1 is the newest when two are open. This is set again for each case because a case
        // that opens the next puzzle leaves 3 behind.
        puzzleState.unlockedCount = 2;
        startPuzzle(1);
        // Switched off first, so that an enabled item can only come from the clicks of this case.
        enableMenuItem(mainWindow, NEXT_ITEM + 2, false);
        for (int i = 0; i < c.invalidFirst; ++i)
            click(0, false);
        for (int i = 0; i < c.validClicks; ++i)
            click(0, true);
        EXPECT_EQ(puzzleState.clickCount, c.invalidFirst + c.validClicks) << c.name;
        EXPECT_EQ(puzzleState.unlockedCount, c.opens ? 3 : 2) << c.name;
        EXPECT_EQ(menuItemState(mainWindow, NEXT_ITEM + 2).enabled, c.opens) << c.name;
    }
}

TEST_F(EngineTest, InvalidClicksNeverOpenTheNextPuzzle) {
    puzzleState.unlockedCount = 2;
    startPuzzle(1);
    for (int i = 0; i < 45; ++i)
        click(0, false);
    EXPECT_EQ(puzzleState.unlockedCount, 2);
    // The count stands at 45 here, so the limit is a minimum and not an exact match: the first
    // valid click past it opens the puzzle.
    click(0, true);
    EXPECT_EQ(puzzleState.unlockedCount, 3);
    // Only once: the puzzle is no longer the newest.
    for (int i = 0; i < 5; ++i)
        click(0, true);
    EXPECT_EQ(puzzleState.unlockedCount, 3);
}

TEST_F(EngineTest, OlderPuzzlesNeverOpenAnything) {
    // With five open the newest is puzzle 4, so 80 valid clicks on puzzle 1 pass the limit without
    // effect.
    puzzleState.unlockedCount = 5;
    startPuzzle(1);
    for (int i = 0; i < 80; ++i)
        click(0, true);
    EXPECT_EQ(puzzleState.unlockedCount, 5);
}

TEST_F(EngineTest, FinalExamClicksCountOnPastTheLastMenuItem) {
    puzzleState.unlockedCount = PUZZLE_COUNT;
    startPuzzle(finalExamIndex());
    // A right click on the face is valid there; keep the board from restarting.
    int face = 0;
    while (puzzleState.board.tiles[face] != FACE_TILE)
        ++face;
    // A red cell 1 would restart the Final Exam, so it gets another colour.
    puzzleState.board.colours[1] = 3;
    // The smallest count at which a valid click opens something.
    puzzleState.clickCount = 30;
    click(face, false);
    EXPECT_EQ(puzzleState.unlockedCount, PUZZLE_COUNT + 1);
    // unlockedCount may go one past the table, but there is no menu item to match and the click
    // must not create one.
    EXPECT_FALSE(menuItemState(mainWindow, NEXT_ITEM + PUZZLE_COUNT).exists);
}

TEST_F(EngineTest, OneRowPuzzleActsOnTheTopCellAndCopiesItDown) {
    startPuzzle(6);
    click(14, true); // column 2, bottom row
    EXPECT_EQ(clickState.clickCell, 2);
    EXPECT_EQ(puzzleState.lastCell, 2);
    const Cells want = {1, 2, 2, 4, 1, 2, 2, 4, 1, 2, 2, 4, 1, 2, 2, 4};
    EXPECT_EQ(colours(), want);
    EXPECT_TRUE(erasePending(mainWindow));

    // An invalid click repeats the copy too.
    puzzleState.board.colours[9] = 0;
    // Clears the erase request left by the first click, so that the last check sees the one made
    // by the second.
    validateWindow(mainWindow);
    click(2, false);
    EXPECT_EQ(colours(), want);
    EXPECT_TRUE(erasePending(mainWindow));
}

TEST_F(EngineTest, ZenPuzzlesSampleThePixelUnderThePointer) {
    startPuzzle(1);
    // A marker colour that differs from the pixel on the window, so that an unwanted sample would
    // show.
    clickState.sampledPixel = rgb(1, 2, 3);
    setPixel(windowSurface(mainWindow), 150, 60, rgb(9, 9, 9));
    clickState.leftButton = 1;
    handleClick(150, 60);
    EXPECT_EQ(clickState.sampledPixel, rgb(1, 2, 3)) << "only the two Zen puzzles look at the screen";

    startPuzzle(20);
    handleClick(150, 60);
    EXPECT_EQ(clickState.sampledPixel, rgb(9, 9, 9));
}

TEST_F(EngineTest, FaceLeftClickInPuzzle20RestartsAndIsInvalid) {
    startPuzzle(20);
    int face = 0;
    while (puzzleState.board.tiles[face] != FACE_TILE)
        ++face;
    // Starts above zero to show that the restart keeps the count: 5 becomes 6, not 1.
    puzzleState.clickCount = 5;
    Cells before = tiles();
    click(face, true);
    EXPECT_NE(tiles(), before);
    EXPECT_EQ(puzzleState.puzzleIndex, 20);
    // The rule restarts the board and still asks for the right button, so this left click is
    // judged invalid after the new board is laid.
    EXPECT_EQ(clickState.ruleResult, MoveRightOnly);
    EXPECT_EQ(clickState.leftButton, 1);
    EXPECT_EQ(clickState.clickCell, face);
    EXPECT_EQ(puzzleState.lastCell, face);
    EXPECT_EQ(puzzleState.clickCount, 6);
    EXPECT_EQ(effectCalls.size(), 1u);
    EXPECT_EQ(sounds(), std::vector<std::string>{"IDS_NO_NO"});
}

TEST_F(EngineTest, RestartingRightClickInTheFinalExamIsStillInvalid) {
    struct Case {
        const char* name;
        int clickCount;
        bool cellOneRed;
    };
    const Case cases[] = {
        {"fourth click", 3, false}, {"eighth click", 7, false}, {"cell 1 red", 4, true}};
    for (const Case& c : cases) {
        startPuzzle(finalExamIndex());
        int cell = 0;
        while (puzzleState.board.tiles[cell] == FACE_TILE)
            ++cell;
        // In the two count cases cell 1 must not be red, so that the count alone causes the
        // restart. The third case uses count 4, which does not restart by itself, so there the red
        // cell is the cause.
        if (!c.cellOneRed && puzzleState.board.colours[1] == 0) puzzleState.board.colours[1] = 2;
        if (c.cellOneRed) puzzleState.board.colours[1] = 0;
        puzzleState.clickCount = c.clickCount;
        // An interval that neither outcome uses, so that 60000 proves the restart set the timer
        // again.
        setTimer(mainWindow, 2, 1500);
        Cells before = tiles();
        click(cell, false);
        EXPECT_NE(tiles(), before) << c.name;
        EXPECT_EQ(timerInterval(mainWindow, 2), 60000u) << c.name;
        EXPECT_EQ(clickState.ruleResult, MoveLeftOnly) << c.name;
        EXPECT_EQ(clickState.leftButton, 0) << c.name;
        EXPECT_EQ(clickState.clickCell, cell) << c.name;
        EXPECT_EQ(puzzleState.lastCell, cell) << c.name;
        EXPECT_EQ(puzzleState.priorCell, NO_CELL) << c.name;
        EXPECT_EQ(puzzleState.clickCount, c.clickCount + 1) << c.name;
        EXPECT_EQ(sounds(), std::vector<std::string>{"IDS_NO_NO"}) << c.name;
    }
}

TEST_F(EngineTest, OrdinaryClickInTheFinalExamOnlyRestartsTheWait) {
    startPuzzle(finalExamIndex());
    int cell = 0;
    while (puzzleState.board.tiles[cell] == FACE_TILE)
        ++cell;
    puzzleState.board.colours[1] = 2;
    // The fifth click with cell 1 not red meets neither condition for a restart, so the board
    // stays and timer 2 gets the shorter wait of 20000.
    puzzleState.clickCount = 4;
    Cells before = tiles();
    click(cell, false);
    EXPECT_EQ(tiles(), before);
    EXPECT_EQ(timerInterval(mainWindow, 2), 20000u);
}

} // namespace
