// RewardRandom: a second way of drawing from puzzleRandom, for the shake and the reward codes.
#pragma once

#include <cstdint>

void rewardRandomSeed(std::int32_t x);
std::int32_t rewardRandomNext();
// Unseeded, as when the process started.
void resetRewardRandom();
