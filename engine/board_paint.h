// The engine's paint step: the board as the current puzzle shows it, through render/.
#pragma once

#include "platform/surface.h"
#include "platform/window.h"
#include "render/cell_drawing.h"

// How the current puzzle's cells look: its ring style, its colour cycle, and the ring wait of
// its ring delay (50 ms, or 5 ms for the first 30 clicks, or none).
CellLook puzzleCellLook();
// Draws the cell at `position` with the tile and colour given, in the current puzzle's look.
void drawPuzzleCell(int position, int tile, int colour);
// Draws all 16 cells of the board as they stand.
void drawWholeBoard();
// The window caption for the current puzzle: "Training: 01 - ..." or "Labratory: 01 - ...".
void buildCaption(char* out, int size);
// The paint handler: the ring wait off, the caption, all 16 cells, then the back buffer onto the
// paint surface.
void paintBoard(Surface& paintSurface);
// A Paint message of the board's window: begin painting, paintBoard, end painting.
void paintBoardWindow(WindowId window);
