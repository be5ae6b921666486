// The board's pixels: geometry, palette, tile sheet, off-screen surfaces, cell drawing, painting.
//
// At scale 2 everything is simply doubled: the surfaces, every copy and box, the effects. A board
// drawn at scale 2 is the scale-1 board with each pixel repeated twice across and down.
#pragma once

#include "platform/surface.h"
#include "platform/window.h"

struct BoardGeometry {
    int columns = 4;
    int rows = 4;
    int cellWidth = 99;
    int cellHeight = 99;
    int width = 396;
    int height = 396;
};
extern BoardGeometry boardGeometry;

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
// The window caption for the current puzzle: "Training: 01 - ..." or "Labratory: 01 - ...".
void buildCaption(char* out, int size);
// The paint handler: caption, all 16 cells, then the back buffer onto the paint surface.
void paintBoard(Surface& paintSurface);
// A Paint message of the window: begin painting, paintBoard, end painting.
void paintBoardWindow(WindowId window);
