// The keyboard cursor and the board window's release rule: keys that play the board as the mouse
// does, an outline that only the screen shows, and a release away from the board that is no click.
#include "engine/board_cursor.h"
#include "engine/board_window.h"
#include "engine_fixture.h"
#include "platform/keys.h"
#include "platform/overlay.h"

namespace {

class BoardCursorTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        setWindowProc(mainWindow, boardWindowProc);
        boardMessageHook = nullptr;
        boardCursor = BoardCursor{};
        createBoardSurfaces();
    }
    void TearDown() override {
        releaseBoardSurfaces();
        EngineTest::TearDown();
    }

    static void key(int code, int modifiers = 0) {
        Message m;
        m.window = mainWindow;
        m.kind = MessageKind::KeyDown;
        m.code = code;
        m.modifiers = modifiers;
        sendMessage(m);
    }
    static void mouse(MessageKind kind, Point at, int button = 1) {
        Message m;
        m.window = mainWindow;
        m.kind = kind;
        m.point = at;
        m.code = button;
        sendMessage(m);
    }
    static std::vector<std::string> effectsAndSounds() {
        std::vector<std::string> seen = sounds();
        for (const EffectCall& e : effectCalls)
            seen.push_back("effect " + std::to_string(e.kind));
        return seen;
    }
};

TEST_F(BoardCursorTest, ArrowsMoveOneCellAndStopAtTheEdges) {
    struct Case {
        std::vector<int> keys;
        int cell;
    };
    // The first key only shows the cursor where it is (the first cell of a new window).
    const Case cases[] = {
        {{KEY_RIGHT}, 0},
        {{KEY_RIGHT, KEY_RIGHT}, 1},
        {{KEY_DOWN, KEY_DOWN, KEY_RIGHT}, 5},
        {{KEY_UP, KEY_UP, KEY_LEFT}, 0},
        {{KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT}, 3},
        {{KEY_UP, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_LEFT}, 12},
        {{KEY_UP, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DOWN}, 15},
    };
    for (const Case& c : cases) {
        boardCursor = BoardCursor{};
        clearWindowOverlay(mainWindow, OVERLAY_KEYBOARD);
        startPuzzle(1);
        Cells before = colours();
        for (int k : c.keys)
            key(k);
        EXPECT_EQ(boardCursor.cell, c.cell) << c.keys.size() << " keys";
        EXPECT_TRUE(boardCursor.shown);
        EXPECT_TRUE(windowOverlayShown(mainWindow, OVERLAY_KEYBOARD));
        // Moving clicks nothing.
        EXPECT_EQ(colours(), before);
        EXPECT_EQ(puzzleState.clickCount, 0);
        EXPECT_TRUE(sounds().empty());
    }
}

// Space and Enter are the left button, with Shift the right one, released at the cell's centre:
// the same board, count, cells, sounds and effects as the mouse gives there.
TEST_F(BoardCursorTest, SpaceAndEnterClickTheCellAsTheMouseDoes) {
    struct Case {
        int puzzle, cell, key, modifiers;
        int button;
    };
    const Case cases[] = {
        {1, 6, KEY_SPACE, 0, 1},         {1, 6, KEY_ENTER, 0, 1},  {1, 9, KEY_SPACE, MOD_SHIFT, 2},
        {1, 9, KEY_ENTER, MOD_SHIFT, 2}, {0, 15, KEY_SPACE, 0, 1}, {2, 3, KEY_SPACE, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("puzzle " + std::to_string(c.puzzle) + " cell " + std::to_string(c.cell));
        startPuzzle(c.puzzle, 11);
        mouse(MessageKind::MouseUp, boardCellCentre(c.cell), c.button);
        Cells byMouse = colours(), tilesByMouse = tiles();
        PuzzleState stateByMouse = puzzleState;
        std::vector<std::string> seenByMouse = effectsAndSounds();

        startPuzzle(c.puzzle, 11);
        boardCursor = BoardCursor{};
        key(KEY_DOWN); // shows the cursor
        boardCursor.cell = c.cell;
        key(c.key, c.modifiers);
        EXPECT_EQ(colours(), byMouse);
        EXPECT_EQ(tiles(), tilesByMouse);
        EXPECT_EQ(puzzleState.clickCount, stateByMouse.clickCount);
        EXPECT_EQ(puzzleState.lastCell, stateByMouse.lastCell);
        EXPECT_EQ(puzzleState.puzzleIndex, stateByMouse.puzzleIndex);
        if (puzzleState.puzzleIndex == c.puzzle) {
            EXPECT_EQ(puzzleState.lastCell, c.cell);
        }
        EXPECT_EQ(effectsAndSounds(), seenByMouse);
    }
}

TEST_F(BoardCursorTest, ChordsAndOtherKeysAreLeftToTheRest) {
    startPuzzle(1);
    key(KEY_DOWN);
    for (int modifiers : {0 + MOD_CONTROL, 0 + MOD_ALT, MOD_CONTROL | MOD_SHIFT})
        for (int k : {KEY_SPACE, KEY_ENTER, KEY_RIGHT, KEY_DOWN})
            key(k, modifiers);
    for (int k : {int{'A'}, int{'G'}, 0 + KEY_F1, 0 + KEY_TAB, 0 + KEY_HOME, 0 + KEY_ESCAPE})
        key(k);
    EXPECT_EQ(boardCursor.cell, 0);
    EXPECT_EQ(puzzleState.clickCount, 0);
    EXPECT_TRUE(sounds().empty());
}

// A held Space or Enter clicks once, at the press, as a held button does; a held arrow walks on.
TEST_F(BoardCursorTest, AHeldKeyRepeatsWalksButDoesNotClick) {
    startPuzzle(1);
    key(KEY_DOWN);
    key(KEY_SPACE);
    for (int k : {0 + KEY_SPACE, 0 + KEY_ENTER})
        for (int modifiers : {0 + MOD_REPEAT, MOD_REPEAT | MOD_SHIFT})
            key(k, modifiers);
    EXPECT_EQ(puzzleState.clickCount, 1);
    key(KEY_RIGHT, MOD_REPEAT);
    key(KEY_RIGHT, MOD_REPEAT);
    EXPECT_EQ(boardCursor.cell, 2);
}

TEST_F(BoardCursorTest, TheMouseOverTheBoardHidesItAndARestartTakesItToTheFirstCell) {
    startPuzzle(1);
    key(KEY_DOWN);
    mouse(MessageKind::MouseMove, {5, -10}); // over the menu bar: not the board
    EXPECT_TRUE(boardCursor.shown);
    mouse(MessageKind::MouseMove, {250, 150});
    EXPECT_FALSE(boardCursor.shown);
    EXPECT_FALSE(windowOverlayShown(mainWindow, OVERLAY_KEYBOARD));
    key(KEY_SPACE); // shows it again, where the mouse left it, and clicks nothing
    EXPECT_TRUE(boardCursor.shown);
    EXPECT_EQ(boardCursor.cell, 6);
    EXPECT_EQ(puzzleState.clickCount, 0);

    // Training 3 turns cells red in order only: a red cell clicked starts it again, and the
    // game puts the pointer on the first cell; the cursor goes with it and stays in sight,
    // although the pointer's move comes back as a move over the board.
    startPuzzle(2, 3);
    setCell(6, -1, 0);
    key(KEY_SPACE);
    EXPECT_EQ(boardCursor.cell, 0);
    EXPECT_TRUE(boardCursor.shown);
    mouse(MessageKind::MouseMove, {50, 50});
    EXPECT_TRUE(boardCursor.shown);
    mouse(MessageKind::MouseMove, {51, 50});
    EXPECT_FALSE(boardCursor.shown);
}

// The outline is in the pixels the screen gets and never in the client the rules read: the Zen
// puzzles, which test the tile's pixel under the click for black, decide the same with it shown.
TEST_F(BoardCursorTest, TheOutlineIsOnTheScreenOnlyAndTheZenPuzzlesDecideTheSame) {
    const int cell = 5;
    Point corner{99 * (cell % 4), 99 * (cell / 4)};
    Point onOutline{corner.x + 4, corner.y + 4}; // the cell's black frame, under the bright band
    auto play = [&](bool cursorShown) {
        startPuzzle(20, 5);
        presentBoard(nullptr);
        if (cursorShown) {
            key(KEY_DOWN);
            boardCursor.cell = cell;
            key(KEY_RIGHT);
            key(KEY_LEFT);
        }
        mouse(MessageKind::MouseUp, onOutline);
        return std::make_pair(tiles(), clickState.sampledPixel);
    };
    auto hidden = play(false);
    auto shown = play(true);
    EXPECT_EQ(shown.first, hidden.first);
    EXPECT_EQ(shown.second, hidden.second);
    EXPECT_EQ(hidden.second, rgb(0, 0, 0)) << "the click falls on black";
    const Surface* screen = windowPixels(mainWindow);
    ASSERT_NE(screen, nullptr);
    int top = screen->height - windowSurface(mainWindow).height;
    EXPECT_NE(pixelAt(*screen, onOutline.x, onOutline.y + top),
              pixelAt(windowSurface(mainWindow), onOutline.x, onOutline.y))
        << "the outline shows on the screen";
}

TEST_F(BoardCursorTest, AReleaseAwayFromTheBoardIsNoClick) {
    // Off each edge of the client area, over the menu bar (above it), far outside the window.
    const Point away[] = {{-1, 50}, {396, 50}, {50, -1}, {50, 396}, {5, -12}, {1000, 900}};
    for (Point p : away) {
        startPuzzle(1);
        Cells before = colours();
        mouse(MessageKind::MouseUp, p, 1);
        mouse(MessageKind::MouseUp, p, 2);
        EXPECT_EQ(colours(), before) << p.x << "," << p.y;
        EXPECT_EQ(puzzleState.clickCount, 0);
        EXPECT_EQ(puzzleState.lastCell, NO_CELL);
        EXPECT_TRUE(effectsAndSounds().empty());
    }
    startPuzzle(1);
    mouse(MessageKind::MouseUp, {395, 395}, 1); // the last pixel of the board still counts
    EXPECT_EQ(puzzleState.clickCount, 1);
    EXPECT_EQ(puzzleState.lastCell, 15);
}

} // namespace
