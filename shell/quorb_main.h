// The game's entry point, shared by the quorb executable and the script runner's launch mode.
#pragma once

// Runs the game: single-instance test, start-up sweep, player dialog, main window lives.
int quorbMain();
// True when a window can be shown; otherwise says why on standard error, and false.
bool displayReadyAtStart();
