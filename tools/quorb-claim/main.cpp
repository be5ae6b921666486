// quorb-claim CODE1 CODE2 CODE3: tells a genuine contest claim from an invented one by making
// code 3 again from codes 1 and 2, exactly as the reward dialog made it.
// Exit status: 0 genuine, 1 not genuine, 2 the codes cannot be read.
#include <cstdio>
#include <cstring>

#include "engine/reward_codes.h"

namespace {
constexpr const char USAGE[] =
    "usage: quorb-claim CODE1 CODE2 CODE3\n"
    "  CODE1  the time stamp, 14 digits (for example 20010704123005)\n"
    "  CODE2  the ticket, a number and -Quorb (for example 42-Quorb)\n"
    "  CODE3  the check code, 16 capital letters\n"
    "The codes leave the year out: code 1's year is read but not checked, so a genuine\n"
    "claim says nothing of the year it was won in.\n"
    "Exit status: 0 genuine, 1 not genuine, 2 the codes cannot be read.\n";
} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quorb-claim %s\n", QUORB_VERSION);
        return 0;
    }
    if (argc != 4) {
        std::fputs(USAGE, stderr);
        return ClaimMalformed;
    }
    const char* reason = "";
    ClaimVerdict verdict = checkRewardClaim(argv[1], argv[2], argv[3], &reason);
    switch (verdict) {
    case ClaimGenuine:
        std::printf("genuine: %s\n", reason);
        break;
    case ClaimForged:
        std::printf("not genuine: %s\n", reason);
        break;
    case ClaimMalformed:
        std::fprintf(stderr, "quorb-claim: %s\n", reason);
        break;
    }
    return verdict;
}
