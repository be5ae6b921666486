// The keyboard cursor: its cell, its outline over the window, and its clicks.
#include "engine/board_cursor.h"

#include "engine/click.h"
#include "engine/state.h"
#include "platform/keys.h"
#include "platform/overlay.h"
#include "render/board.h"

BoardCursor boardCursor;

namespace {
constexpr Colour CURSOR_DARK = rgb(0, 0, 0);
constexpr Colour CURSOR_BRIGHT = rgb(255, 224, 0);

int scale() {
    return boardScale > 0 ? boardScale : 1;
}

// A new window life starts with the cursor hidden on the first cell.
void adopt(WindowId window) {
    if (boardCursor.window == window) return;
    boardCursor = BoardCursor{};
    boardCursor.window = window;
}

// The outline: dark, a bright band, dark again, inside the cell's edge, so it shows on every
// colour a cell can have and on the tile's white.
void show() {
    int s = scale();
    int side = CELL_PIXELS * s;
    Surface picture = makeSurface(side, side, OVERLAY_CLEAR);
    // Rings from the cell's edge inwards: two dark, three bright, two dark.
    for (int ring = 0; ring < 7; ++ring) {
        Colour c = ring >= 2 && ring <= 4 ? CURSOR_BRIGHT : CURSOR_DARK;
        for (int k = 0; k < s; ++k) {
            int in = ring * s + k;
            drawRectangle(picture, {in, in, side - in, side - in}, c, c, true);
        }
    }
    int column = boardCursor.cell % BOARD_CELLS_ACROSS, row = boardCursor.cell / BOARD_CELLS_ACROSS;
    setWindowOverlay(boardCursor.window, OVERLAY_KEYBOARD,
                     {column * side, (row * CELL_PIXELS + boardTop) * s}, picture);
    boardCursor.shown = true;
}

void hide() {
    clearWindowOverlay(boardCursor.window, OVERLAY_KEYBOARD);
    boardCursor.shown = false;
}

int cellAt(Point client) {
    int column = client.x / scale() / CELL_PIXELS, row = client.y / scale() / CELL_PIXELS;
    return column + BOARD_CELLS_ACROSS * row;
}

bool overBoard(WindowId window, Point client) {
    const Surface& s = windowSurface(window);
    return client.x >= 0 && client.y >= 0 && client.x < s.width && client.y < s.height &&
           client.x < CELL_PIXELS * BOARD_CELLS_ACROSS * scale() &&
           client.y < CELL_PIXELS * BOARD_CELLS_ACROSS * scale();
}
} // namespace

Point boardCellCentre(int cell) {
    int s = scale();
    int column = cell % BOARD_CELLS_ACROSS, row = cell / BOARD_CELLS_ACROSS;
    return {(column * CELL_PIXELS + CELL_PIXELS / 2) * s,
            (row * CELL_PIXELS + CELL_PIXELS / 2) * s};
}

bool boardCursorKey(WindowId window, int key, int modifiers) {
    // Control and Alt chords are the menus', the accelerators' and the recorder's.
    if (modifiers & (MOD_CONTROL | MOD_ALT)) return false;
    bool click = key == KEY_SPACE || key == KEY_ENTER;
    int dx = key == KEY_LEFT ? -1 : key == KEY_RIGHT ? 1 : 0;
    int dy = key == KEY_UP ? -1 : key == KEY_DOWN ? 1 : 0;
    if (!click && !dx && !dy) return false;
    // A held arrow walks on; a held Space clicks once, as a held button does.
    if (click && (modifiers & MOD_REPEAT)) return true;
    adopt(window);
    // The first key only shows where the cursor is, so no key acts on a cell the player has not
    // seen.
    if (!boardCursor.shown) {
        show();
        return true;
    }
    if (click) {
        int cell = boardCursor.cell;
        clickState.leftButton = (modifiers & MOD_SHIFT) ? 0 : 1;
        Point at = boardCellCentre(cell);
        handleClick(at.x, at.y);
        return true;
    }
    int column = boardCursor.cell % BOARD_CELLS_ACROSS + dx;
    int row = boardCursor.cell / BOARD_CELLS_ACROSS + dy;
    column = column < 0 ? 0 : column >= BOARD_CELLS_ACROSS ? BOARD_CELLS_ACROSS - 1 : column;
    row = row < 0 ? 0 : row >= BOARD_CELLS_ACROSS ? BOARD_CELLS_ACROSS - 1 : row;
    boardCursor.cell = column + BOARD_CELLS_ACROSS * row;
    show();
    return true;
}

void boardCursorPointerMoved(WindowId window, Point client) {
    adopt(window);
    if (!overBoard(window, client)) return;
    if (boardCursor.warped && client.x == boardCursor.warpedTo.x &&
        client.y == boardCursor.warpedTo.y)
        return;
    boardCursor.warped = false;
    boardCursor.cell = cellAt(client);
    if (boardCursor.shown) hide();
}

void boardCursorFollowPointer(int cell, Point client) {
    adopt(mainWindow);
    boardCursor.cell = cell;
    boardCursor.warped = true;
    boardCursor.warpedTo = client;
    if (boardCursor.shown) show();
}
