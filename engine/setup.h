// Puzzle set-up, scrambling and a new player's state.
#pragma once

#include <cstdint>

// Lays the current puzzle's start: its record's set-up, with the play state it starts from.
void setupPuzzle();
void scrambleSwaps(int count, bool keepFace);
void scrambleClicks(int count, bool leftOnly);
void newPuzzleState();

// The seed a clock reading gives: 1..20000.
int clockSeed(std::uint32_t tick);
// Two readings of the millisecond clock: the first seeds puzzleRandom, the second RewardRandom,
// which seeds puzzleRandom again. A new player and the menu set-up both start this way.
void seedRandomFromClock();
// Told the clock reading each seeding took (the whole-game test writes it down); may be null.
extern void (*randomSeeded)(std::uint32_t tick);

// The set-ups of the puzzles' records: the board, from the solved one, as each puzzle starts.
void setUpRandomColours();         // home, in random colours 1..6
void setUpSwappedHome();           // green, shuffled by 100 exchanges
void setUpTwoTailedMouse();        // the left half all mice, red; the right half home, green
void setUpClickedHome();           // red, scrambled by 300 of the puzzle's own clicks
void setUpSwappedByPosition();     // 100 exchanges, coloured by position
void setUpSwappedAroundTheFace();  // the same, the face mostly left home
void setUpClickedByPosition();     // 300 of the puzzle's clicks, coloured by position
void setUpLeftClickedByPosition(); // the same with left clicks only
void setUpColourCycle();           // random colours of the puzzle's cycle, with rings
void setUpZen();                   // a scrambled position of the Happy Guy's
void setUpZenGarden();             // the same, with the Final Exam's timer started
void setUpPositionColours();       // home, each tile in the colour of its position
