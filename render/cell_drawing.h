// Cell drawing: composes one cell off-screen and shows it on the back buffer and the window.
#pragma once

#include <cstdint>

// How the cells of the current puzzle look: plain frames, or rings of the colour cycle
// 0..maxColour around the cell's own colour, each ring shown ringWaitMs apart.
struct CellLook {
    bool rings = false;
    int maxColour = 4;
    std::uint32_t ringWaitMs = 0;
};

void drawCell(int position, int tile, int colour, const CellLook& look);
