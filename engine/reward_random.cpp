// RewardRandom: draws pairs from puzzleRandom, for the shake and the reward codes.
#include "engine/reward_random.h"

#include "engine/constants.h"
#include "engine/state.h"

namespace {
std::int32_t multiplier = 1;
}

void rewardRandomSeed(std::int32_t x) {
    // A negative seed would give a negative multiplier and negative draws; our seeds are
    // never negative, so only the remainder's size counts.
    std::int32_t rest = x % REWARD_SEED_MODULUS;
    multiplier = (rest < 0 ? -rest : rest) + 1;
    seedPuzzleRandom(static_cast<std::uint32_t>(x % REWARD_RESEED_MODULUS + 1));
}

void resetRewardRandom() {
    multiplier = 1;
}

std::int32_t rewardRandomNext() {
    std::int32_t r1 = puzzleRandom();
    std::int32_t r2 = puzzleRandom();
    return (r1 >> REWARD_NEXT_SHIFT) + r2 * multiplier * REWARD_NEXT_SCALE;
}
