// The board's pixels: geometry, palette, tile sheet, off-screen surfaces and the drawing of one
// cell.
#include "render/board.h"

#include <algorithm>
#include <cstdio>

#include "platform/bmp.h"
#include "platform/clock.h"
#include "platform/placement.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "render/cell_drawing.h"
#include "render/render_log.h"

BoardGeometry boardGeometry;
WindowId mainWindow = 0;
int boardScale = 1;
int boardTop = 0;

const int Palette[PALETTE_ROWS][3] = {
    {0, 0, 0},       {255, 255, 255}, {255, 0, 0},     {0, 255, 0},     {0, 0, 255},
    {255, 255, 0},   {255, 0, 255},   {0, 255, 255},   {127, 127, 127}, {255, 255, 255},
    {255, 127, 127}, {255, 127, 0},   {0, 127, 255},   {255, 192, 192}, {192, 192, 192},
    {208, 208, 208}, {0, 255, 127},   {127, 0, 255},   {127, 255, 127}, {127, 0, 127},
    {127, 0, 127},   {128, 128, 128}, {192, 192, 192}, {0, 0, 0},
};

Surface TileSheet;
Surface BackBuffer;
Surface CellScratch;
Surface StagingSurface;

namespace {
int clientWidth = 396;
int clientHeight = 396;

// The scale as a drawing factor: anything but 2 draws at 1, so a bad setting cannot blow up sizes.
int drawScale() {
    return boardScale == 2 ? 2 : 1;
}

Surface& window() {
    return windowSurface(mainWindow);
}

// The art of a tile: its 99 x 99 square in the sheet, row by row. A tile number from a damaged
// profile has no art: its square lies off the sheet, and the cell shows its colour alone.
bool knownTile(int tile) {
    return tile >= 0 && tile < 16;
}
int artX(int tile) {
    return knownTile(tile) ? boardGeometry.cellWidth * (tile % 4) : -TILE_SHEET_WIDTH;
}
int artY(int tile) {
    return knownTile(tile) ? boardGeometry.cellHeight * (tile / 4) : 0;
}

// Colour arithmetic wraps rather than overflows: any value from a file gives some colour.
int plus(int colour, int n) {
    return static_cast<int>(static_cast<unsigned>(colour) + static_cast<unsigned>(n));
}
} // namespace

Colour paletteColour(int colour) {
    if (colour >= 0 && colour < PALETTE_ROWS) {
        const int* row = Palette[colour];
        return rgb(row[0], row[1], row[2]);
    }
    return static_cast<Colour>(colour) & 0x00FFFFFFu;
}

void setupBoardGeometry(int& width, int& height) {
    boardGeometry = BoardGeometry{};
    clientWidth = width = boardGeometry.width;
    clientHeight = height = boardGeometry.height;
}

bool loadTileSheet() {
    int s = drawScale();
    // Only a doubled board stages its copies (scaledCopy); at scale 1 the surface stays empty.
    StagingSurface = s > 1 ? makeSurface(clientWidth * s, clientHeight * s) : Surface{};
    // The game's resources are registered at start-up (registerGameResources).
    ResourceData bmp = findResource("BITMAP", "IDB_QUORB");
    if (readBmp(bmp.data, bmp.size, TileSheet)) {
        releaseResource(bmp);
        return true;
    }
    TileSheet = makeSurface(TILE_SHEET_WIDTH, TILE_SHEET_HEIGHT, rgb(255, 255, 255));
    return false;
}

void createBoardSurfaces() {
    int s = drawScale();
    BackBuffer = makeSurface(boardGeometry.width * s, boardGeometry.height * s);
    CellScratch = makeSurface(2 * boardGeometry.cellWidth * s, boardGeometry.cellHeight * s);
}

void releaseBoardSurfaces() {
    BackBuffer = Surface{};
    CellScratch = Surface{};
}

void releaseTileSheet() {
    TileSheet = Surface{};
    StagingSurface = Surface{};
}

void resetRenderState() {
    releaseBoardSurfaces();
    releaseTileSheet();
    boardGeometry = BoardGeometry{};
    mainWindow = 0;
    boardScale = 1;
    boardTop = 0;
}

void drawBox(Surface& surface, int left, int top, int right, int bottom, int pen, int brush) {
    int s = drawScale();
    Rect outer{left * s, top * s, right * s, bottom * s};
    // The pen is one board pixel wide, so at scale 2 it is two screen pixels.
    drawRectangle(surface, outer, paletteColour(pen), paletteColour(brush), brush == 0);
    for (int i = 1; i < s; ++i) {
        Rect inner{outer.left + i, outer.top + i, outer.right - i, outer.bottom - i};
        drawRectangle(surface, inner, paletteColour(pen), 0, true);
    }
}

void scaledCopy(Surface& destination, int x, int y, int width, int height, const Surface& source,
                int sourceX, int sourceY, RasterOp op) {
    int s = drawScale();
    if (s == 1) { // the staging step would be a plain copy of the same pixels
        blit(destination, x, y, width, height, source, sourceX, sourceY, op);
        return;
    }
    int w = width * s;
    int h = height * s;
    if (op != RasterOp::White)
        stretchBlit(StagingSurface, 0, 0, w, h, source, sourceX, sourceY, width, height,
                    RasterOp::Copy);
    blit(destination, x * s, y * s, w, h, StagingSurface, 0, 0, op);
}

void copyCellOut(int column, int row, bool toWindow) {
    int s = drawScale();
    int w = boardGeometry.cellWidth;
    int h = boardGeometry.cellHeight;
    int x = w * column;
    int y = h * row + (toWindow ? boardTop : 0);
    blit(toWindow ? window() : BackBuffer, x * s, y * s, w * s, h * s, CellScratch, 0, 0,
         RasterOp::Copy);
}

void presentBoard(Surface* target) {
    int s = drawScale();
    Surface& to = target ? *target : window();
    blit(to, 0, boardTop * s, BackBuffer.width, BackBuffer.height, BackBuffer, 0, 0,
         RasterOp::Copy);
}

void showSheetSquare(int sheetX, int sheetY, int size, int x, int y, int side) {
    int s = drawScale();
    stretchBlit(window(), x * s, y * s, side * s, side * s, TileSheet, sheetX, sheetY, size, size,
                RasterOp::Copy);
}

void centreOverBoardPoint(WindowId dialog, int x, int y) {
    centreOverClientPoint(dialog, mainWindow, x * boardScale, y * boardScale);
}

namespace {
void combineArt(int tile) {
    scaledCopy(CellScratch, 0, 0, boardGeometry.cellWidth, boardGeometry.cellHeight, TileSheet,
               artX(tile), artY(tile), RasterOp::And);
}
} // namespace

const RenderSpy* renderSpy = nullptr;

void drawCell(int position, int tile, int colour, const CellLook& look) {
    if (renderSpy) renderSpy->cellDrawn({position, tile, colour});
    int column = position % 4;
    int row = position / 4;
    int w = boardGeometry.cellWidth;
    int h = boardGeometry.cellHeight;
    scaledCopy(CellScratch, 0, 0, w, h, TileSheet, artX(tile), artY(tile), RasterOp::White);

    if (!look.rings || colour == 0) {
        drawBox(CellScratch, 4, 4, 94, 94, PEN_OUTLINE, plus(colour, 2));
    } else {
        // Rings from the outside in, each the next colour of the cycle, the centre the cell's own.
        // Without a wait nobody sees a ring before the next one, and combining the art is
        // idempotent, so the cell is then shown once, finished, below.
        int n = look.maxColour;
        int k = n + 1;
        int f = plus(colour, 1);
        if (f > k) f = plus(f, -k);
        std::uint32_t wait = look.ringWaitMs;
        for (int i = 0; i < k; ++i) {
            int g = plus(f, i);
            if (g > n) g = plus(g, -k);
            drawBox(CellScratch, 4 + 4 * i, 4 + 4 * i, 94 - 4 * i, 94 - 4 * i, PEN_OUTLINE,
                    plus(g, 2));
            if (wait == 0) continue;
            combineArt(tile);
            copyCellOut(column, row, false);
            copyCellOut(column, row, true);
            sleepMs(wait);
        }
    }
    combineArt(tile);
    copyCellOut(column, row, false);
    copyCellOut(column, row, true);
}
