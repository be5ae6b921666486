// The keyboard cursor: one cell of the board the keys play. The arrows move it a cell (held at the
// edges), Space or Enter clicks its cell with the left button, Shift with them the right one, each
// as a button released at the cell's centre. It shows as an outline on the screen only (an
// overlay), from the first board key on, and hides when the mouse moves over the board.
#pragma once

#include "platform/window.h"

struct BoardCursor {
    WindowId window = 0; // the window life the cursor belongs to; another one starts afresh
    int cell = 0;
    bool shown = false;
    // Where the game itself last put the pointer (a restart), in client pixels: the move that
    // reports it is the game's, not the player's, and leaves the cursor showing.
    bool warped = false;
    Point warpedTo;
};
extern BoardCursor boardCursor;

// A board key: true when the key is one (and it has been answered), false to leave it to others.
bool boardCursorKey(WindowId window, int key, int modifiers);
// The pointer moved to the client point: over the board, the cursor hides and takes that cell.
void boardCursorPointerMoved(WindowId window, Point client);
// The game moved the pointer to the client point over the cell; the cursor goes with it.
void boardCursorFollowPointer(int cell, Point client);
// The client point a key's click on the cell is taken at: the cell's centre.
Point boardCellCentre(int cell);
