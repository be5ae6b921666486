// The engine's state and random draws, for building these tests before the engine is in the
// tree. Same generators as the game's; setupPuzzle only counts its calls.
#include "engine/constants.h"
#include "engine/reward_random.h"
#include "engine/setup.h"
#include "engine/state.h"

PuzzleState puzzleState;
int leftButton = 0;
int clickColumn = 0;
int clickRow = 0;
int clickCell = 0;
Colour sampledPixel = 0;
int live = 0;
int ruleResult = 0;
int maxColour = 4;
int introPending = 1;
WindowId mainWindow = 0;
int scale = 1;
int standinSetupCalls = 0;

namespace {
std::uint32_t randomState = 1;
int rewardMultiplier = 1;
} // namespace

int puzzleRandom() {
    randomState = randomState * PUZZLE_RANDOM_MULTIPLIER + PUZZLE_RANDOM_INCREMENT;
    return static_cast<int>((randomState >> 16) & 0x7FFF);
}
void seedPuzzleRandom(std::uint32_t seed) { randomState = seed; }

void rewardRandomSeed(std::int32_t x) {
    rewardMultiplier = x % REWARD_SEED_MODULUS + 1;
    seedPuzzleRandom(static_cast<std::uint32_t>(x % REWARD_RESEED_MODULUS + 1));
}
std::int32_t rewardRandomNext() {
    int r1 = puzzleRandom();
    int r2 = puzzleRandom();
    return (r1 >> REWARD_NEXT_SHIFT) + r2 * rewardMultiplier * REWARD_NEXT_SCALE;
}

void setupPuzzle() {
    ++standinSetupCalls;
    puzzleState.justSolved = 0;
    puzzleState.ringStyle = 0;
    puzzleState.ringDelay = 0;
    puzzleState.lastCell = NO_CELL;
    puzzleState.priorCell = NO_CELL;
}
