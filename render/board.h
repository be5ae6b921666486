// The board's pixels: geometry, palette, tile sheet, off-screen surfaces, cell drawing, painting.
//
// At scale 2 everything is simply doubled: the surfaces, every copy and box, the effects. A board
// drawn at scale 2 is the scale-1 board with each pixel repeated twice across and down.
#pragma once

#include "platform/surface.h"
#include "platform/window.h"

// A cell is a square of CELL_PIXELS board pixels; the board is BOARD_CELLS_ACROSS cells a side.
constexpr int CELL_PIXELS = 99;
constexpr int BOARD_CELLS_ACROSS = 4;

struct BoardGeometry {
    int columns = BOARD_CELLS_ACROSS;
    int rows = BOARD_CELLS_ACROSS;
    int cellWidth = CELL_PIXELS;
    int cellHeight = CELL_PIXELS;
    int width = BOARD_CELLS_ACROSS * CELL_PIXELS;
    int height = BOARD_CELLS_ACROSS * CELL_PIXELS;
};
extern BoardGeometry boardGeometry;

// The main window, which the board is drawn into, and the board's scale factor, 1 or 2 (a player
// setting). The shell sets them when it makes the main window.
extern WindowId mainWindow;
extern int boardScale;

// The top offset V, in board pixels: the board's top-left corner on the window is (0, V) times the
// scale. Start-up copies it from the player's settings; the game itself always leaves it 0.
extern int boardTop;

constexpr int PALETTE_ROWS = 24;
// Red, green, blue per row. Cell colour c is drawn with row c + 2.
extern const int Palette[PALETTE_ROWS][3];
constexpr int PEN_OUTLINE = 23;

// A drawing colour: a Palette index for 0..23, otherwise a direct 0x00BBGGRR value.
Colour paletteColour(int colour);

// IDB_QUORB, as loaded; the surfaces are empty until created and after they are released.
extern Surface TileSheet;
extern Surface BackBuffer;
extern Surface CellScratch;
extern Surface StagingSurface;

constexpr int TILE_SHEET_WIDTH = 694;
constexpr int TILE_SHEET_HEIGHT = 396;

void setupBoardGeometry(int& clientWidth, int& clientHeight);
// Loads IDB_QUORB (registered by registerGameResources); false when the bitmap is missing or
// unreadable (the sheet is then left white, so the board still shows its colours).
bool loadTileSheet();
void createBoardSurfaces();
void releaseBoardSurfaces();
void releaseTileSheet();
// The drawing's state as a freshly started process has it: no window, no surfaces, no tile sheet,
// the standard geometry at scale 1 and offset 0.
void resetRenderState();

// A rectangle in the Rectangle sense (right and bottom exclusive), coordinates times the scale.
// Brush 0 draws the outline only.
void drawBox(Surface& surface, int left, int top, int right, int bottom, int pen, int brush);
// Stretches the source rectangle by the scale into the staging surface, then combines that into
// the destination at (x, y) times the scale.
void scaledCopy(Surface& destination, int x, int y, int width, int height, const Surface& source,
                int sourceX, int sourceY, RasterOp op);

void copyCellOut(int column, int row, bool toWindow);
// Copies the whole back buffer to the target at (0, V), or to the window when target is null.
void presentBoard(Surface* target);
// Stretches the square of the tile sheet at (sheetX, sheetY), `size` pixels a side, over the
// window's square at board point (x, y), `side` board pixels a side.
void showSheetSquare(int sheetX, int sheetY, int size, int x, int y, int side);

// Moves the dialog so that its centre lies over the board point (x, y), given in unscaled board
// pixels; its size becomes (2 * half width - 1) by (2 * half height - 1); shows it.
void centreOverBoardPoint(WindowId dialog, int x, int y);
