// Puzzle set-up, scrambling and a new player's state.
#pragma once

#include <cstdint>

void setupPuzzle();
void scrambleSwaps(int count, bool keepFace);
void scrambleClicks(int count, bool leftOnly);
void newPuzzleState();

// The seed a clock reading gives: 1..20000.
int clockSeed(std::uint32_t tick);
// Two readings of the millisecond clock: the first seeds puzzleRandom, the second RewardRandom,
// which seeds puzzleRandom again. A new player and the menu set-up both start this way.
void seedRandomFromClock();
