// Puzzle set-up, scrambling and a new player's state.
#pragma once

void setupPuzzle();
void scrambleSwaps(int count, bool keepFace);
void scrambleClicks(int count, bool leftOnly);
void newPuzzleState();
