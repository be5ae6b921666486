// The three coded strings of the contest claim, and their check. The reward dialog makes them;
// quorb-claim checks them. One implementation serves both, so they can never disagree.
#pragma once

#include "platform/clock.h"

// Fixed for good: every code a player ever sent was made with these, and the claim check must
// recompute the same letters. Never change them.
//   seed = (s0 + 1) * (s1 + 1) * (s2 + 1) / REWARD_SCRAMBLE_DIVISOR
//   si   = ((next % REWARD_SCRAMBLE_MODULUS) * (si + 1)) % 26 + 'A'
// The modulus is a prime, so it shares no factor with RewardRandom's scale factor and both
// draws of a Next reach the letter.
constexpr int REWARD_SCRAMBLE_DIVISOR = 5;
constexpr int REWARD_SCRAMBLE_MODULUS = 9973;
static_assert(256LL * 256 * 256 / REWARD_SCRAMBLE_DIVISOR <= 0x7FFFFFFFLL, "the seed fits");
static_assert((REWARD_SCRAMBLE_MODULUS - 1) * 256LL <= 0x7FFFFFFFLL, "the product fits");

constexpr char REWARD_GAME_NAME[] = "Quorb";
constexpr int REWARD_TICKET_LIMIT = 10000;
constexpr int REWARD_TEXT_SIZE = 80; // at most 79 characters
// Codes 1 and 2 are 14 and at most 10 characters; their buffers have room for any int fields.
constexpr int REWARD_TIME_CODE_SIZE = 72;
constexpr int REWARD_TICKET_CODE_SIZE = 24;
constexpr int REWARD_CHECK_CODE_SIZE = 17; // 16 letters

struct RewardCodes {
    char timeCode[REWARD_TIME_CODE_SIZE];     // code 1: yyyymmddhhmmss, UTC
    char ticketCode[REWARD_TICKET_CODE_SIZE]; // code 2: n-Quorb
    char checkCode[REWARD_CHECK_CODE_SIZE];   // code 3: 16 letters A..Z
};

// The text naming the reward, as the dialog shows it. A longer text is cut, never overrun.
extern char rewardText[REWARD_TEXT_SIZE];
void setRewardText(const char* text);

// Rewrites text[0..15] in place as 16 capital letters and puts a NUL in text[16].
// Seeds RewardRandom and draws from it.
void rewardScramble(char text[REWARD_CHECK_CODE_SIZE]);

// Code 1 from the time.
void formatTimeCode(const SystemTime& time, char out[REWARD_TIME_CODE_SIZE]);
// Code 2 from a ticket number 0..9999.
void formatTicketCode(int ticket, char out[REWARD_TICKET_CODE_SIZE]);
// Code 3 from the time and the ticket number: second, minute, hour, day, month and the ticket
// as "%02d%02d%02d%02d%02d%04d", two zero bytes after, scrambled.
void makeCheckCode(const SystemTime& time, int ticket, char out[REWARD_CHECK_CODE_SIZE]);
// All three, as the dialog makes them when it opens: the ticket is a fresh RewardRandom draw.
void makeRewardCodes(const SystemTime& time, RewardCodes& codes);

// Reading codes back, for the claim check. Each returns false with a reason for the claimant.
bool parseTimeCode(const char* code, SystemTime& time, const char** reason);
bool parseTicketCode(const char* code, int& ticket, const char** reason);
bool checkCodeWellFormed(const char* code, const char** reason);

enum ClaimVerdict {
    ClaimGenuine = 0,
    ClaimForged = 1,
    ClaimMalformed = 2,
};
// Recomputes code 3 from codes 1 and 2. reason says why a claim is not genuine.
ClaimVerdict checkRewardClaim(const char* timeCode, const char* ticketCode, const char* checkCode,
                              const char** reason);
