// Values chosen once for the whole game. Saved reward codes and the claim checker depend on the
// random constants, so they never change.
#pragma once

#include <cstdint>

// The 16 characters of the board, tile 0 first, read row by row. Tile 12 shows the Happy Guy
// instead of its letter: "D0NT WORRY BE H(a)PPY", with a zero that only looks like an O.
constexpr char QUORB_PHRASE[] = "D0NTWORRYBEHAPPY";
static_assert(sizeof(QUORB_PHRASE) == 17, "one character per tile");

// puzzleRandom: state = state * multiplier + increment (mod 2^32); value = bits 16..30.
constexpr std::uint32_t PUZZLE_RANDOM_MULTIPLIER = 214013u;
constexpr std::uint32_t PUZZLE_RANDOM_INCREMENT = 2531011u;

// RewardRandom: multiplier = x % SEED_MODULUS + 1; puzzleRandom seeded with x % RESEED_MODULUS + 1;
// next = (r1 >> NEXT_SHIFT) + r2 * multiplier * NEXT_SCALE.
// The largest value, 4095 + 32767 * 7 * 1000, stays well inside a signed 32-bit word.
constexpr int REWARD_SEED_MODULUS = 7;
constexpr int REWARD_RESEED_MODULUS = 30011;
constexpr int REWARD_NEXT_SHIFT = 3;
constexpr int REWARD_NEXT_SCALE = 1000;
static_assert((32767 >> REWARD_NEXT_SHIFT) + 32767LL * REWARD_SEED_MODULUS * REWARD_NEXT_SCALE <=
                  0x7FFFFFFFLL,
              "RewardRandom's next value fits a signed 32-bit word");
static_assert(REWARD_RESEED_MODULUS > 20000, "clock seeds reach puzzleRandom unchanged");

// The maker's web site (no scheme: the shell opens it as it stands) and the contest address.
constexpr char VENDOR_HOST[] = "www.seascan.example";
constexpr char CONTEST_EMAIL[] = "contest@seascan.example";
