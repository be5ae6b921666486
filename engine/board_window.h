// The board's window procedure: the one procedure of the window a player's board is drawn in,
// for the game, the script runner and the tests alike.
#pragma once

#include "platform/window.h"

// What the program around the board adds to its window: the game's menus, commands, keys and
// close, or the runner's close box that does nothing. It sees each message first and returns
// true when it has answered it, with its answer in `result`; false hands the message on to the
// board. None: the board answers alone.
using BoardMessageHook = bool (*)(WindowId window, const Message& message, int& result);
extern BoardMessageHook boardMessageHook;

// The board painted and never erased first (it covers every pixel of the client), the Final
// Exam's timer handed on, and a click counted when its button comes up: the left or the right
// button, so both halves of a double click count. Everything else goes to the default procedure.
// The arrows, Space and Enter play the board through the keyboard cursor (engine/board_cursor.h).
int boardWindowProc(WindowId window, const Message& message);
// A button released at the client point counts as a click only there: over the client area.
bool releaseOverBoard(WindowId window, Point client);
