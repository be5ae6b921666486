// The contest claim's three coded strings: making them from a reward text and a time, and checking
// them.
#include "engine/reward_codes.h"

#include <cstdio>
#include <cstring>

#include "engine/reward_random.h"

// Makes the three claim strings from a time and a drawn ticket, and checks a claim by parsing the
// first two and computing the third again. Both directions go through makeCheckCode, so a change
// to its text or to rewardScramble would make codes already given out fail the check. Scrambling
// reseeds the reward generator, so making or checking a claim also changes what later draws
// return. The reward text is only stored here and enters none of the codes.
char rewardText[REWARD_TEXT_SIZE];

namespace {

// The scrambled text's buffer; only its first 17 bytes are ever scrambled or read, the rest
// gives a stray wide field room without spilling.
constexpr int CHECK_TEXT_BUFFER = 100;

bool allDigits(const char* text, int count) {
    for (int i = 0; i < count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Expects digits already checked by allDigits. The callers pass at most four, so the value stays
// within 9999.
int digitsValue(const char* text, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

} // namespace

void setRewardText(const char* text) {
    std::snprintf(rewardText, sizeof rewardText, "%s", text ? text : "");
}

void rewardScramble(char text[REWARD_CHECK_CODE_SIZE]) {
    unsigned char* s = reinterpret_cast<unsigned char*>(text);
    // The seed must be taken before the loop overwrites these bytes. Unsigned bytes keep each
    // factor between 1 and 256, so the product fits an int.
    int seed = (s[0] + 1) * (s[1] + 1) * (s[2] + 1) / REWARD_SCRAMBLE_DIVISOR;
    rewardRandomSeed(seed);
    // A set seventh byte throws one draw away first; code 3's text always has a digit there.
    if (s[6] != 0) rewardRandomNext();
    for (int i = 0; i < 16; ++i) {
        int v = rewardRandomNext();
        // The operators run left to right, so the % 26 applies to the whole product. A remainder
        // of 2 and the character '4' (52) give 2 * 53 = 106, then 106 % 26 = 2, the letter C.
        s[i] = static_cast<unsigned char>((v % REWARD_SCRAMBLE_MODULUS) * (s[i] + 1) % 26 + 'A');
    }
    s[16] = 0;
}

void formatTimeCode(const SystemTime& time, char out[REWARD_TIME_CODE_SIZE]) {
    std::snprintf(out, REWARD_TIME_CODE_SIZE, "%04d%02d%02d%02d%02d%02d", time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
}

void formatTicketCode(int ticket, char out[REWARD_TICKET_CODE_SIZE]) {
    std::snprintf(out, REWARD_TICKET_CODE_SIZE, "%d-%s", ticket, REWARD_GAME_NAME);
}

void makeCheckCode(const SystemTime& time, int ticket, char out[REWARD_CHECK_CODE_SIZE]) {
    // The zero fill matters: the formatted text has 14 characters, yet 16 bytes are scrambled.
    // Without it the last byte would be undefined and the same claim could give different codes.
    char text[CHECK_TEXT_BUFFER] = {};
    // For 5 March, 07:08:09 and ticket 42 the text is 09080705030042.
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%04d", time.second, time.minute,
                  time.hour, time.day, time.month, ticket);
    rewardScramble(text);
    std::memcpy(out, text, REWARD_CHECK_CODE_SIZE);
}

void makeRewardCodes(const SystemTime& time, RewardCodes& codes) {
    formatTimeCode(time, codes.timeCode);
    // The draw continues from the generator's present state, so the caller's seeding decides the
    // ticket. A limit above 10000 could give five digits, which parseTicketCode refuses.
    int ticket = rewardRandomNext() % REWARD_TICKET_LIMIT;
    formatTicketCode(ticket, codes.ticketCode);
    makeCheckCode(time, ticket, codes.checkCode);
}

bool parseTimeCode(const char* code, SystemTime& time, const char** reason) {
    if (std::strlen(code) != 14 || !allDigits(code, 14)) {
        *reason = "code 1 must be 14 digits: year, month, day, hour, minute and second";
        return false;
    }
    time = SystemTime{};
    time.year = digitsValue(code, 4);
    time.month = digitsValue(code + 4, 2);
    time.day = digitsValue(code + 6, 2);
    time.hour = digitsValue(code + 8, 2);
    time.minute = digitsValue(code + 10, 2);
    time.second = digitsValue(code + 12, 2);
    // The month is tested before daysInMonth uses it as an index. 29 February passes for 2024 but
    // not for 2023.
    if (time.year < 1 || time.month < 1 || time.month > 12 || time.day < 1 ||
        time.day > daysInMonth(time.year, time.month)) {
        *reason = "code 1 holds a date that does not exist";
        return false;
    }
    if (time.hour > 23 || time.minute > 59 || time.second > 59) {
        *reason = "code 1 holds a time of day that does not exist";
        return false;
    }
    return true;
}

bool parseTicketCode(const char* code, int& ticket, const char** reason) {
    const char* dash = std::strchr(code, '-');
    if (!dash || std::strcmp(dash + 1, REWARD_GAME_NAME) != 0) {
        *reason = "code 2 must end in -Quorb";
        return false;
    }
    int digits = static_cast<int>(dash - code);
    if (digits < 1 || digits > 4 || !allDigits(code, digits)) {
        *reason = "code 2 must start with a ticket number 0 to 9999";
        return false;
    }
    // A lone 0 is accepted but 007 is not, which matches the unpadded number formatTicketCode
    // writes and leaves one spelling for each ticket.
    if (digits > 1 && code[0] == '0') {
        *reason = "code 2's ticket number never has leading zeros";
        return false;
    }
    ticket = digitsValue(code, digits);
    return true;
}

bool checkCodeWellFormed(const char* code, const char** reason) {
    bool letters = std::strlen(code) == 16;
    for (int i = 0; letters && i < 16; ++i)
        letters = code[i] >= 'A' && code[i] <= 'Z';
    if (!letters) *reason = "code 3 must be 16 capital letters A to Z";
    return letters;
}

ClaimVerdict checkRewardClaim(const char* timeCode, const char* ticketCode, const char* checkCode,
                              const char** reason) {
    SystemTime time;
    int ticket = 0;
    // The parsers run in order and stop at the first failure, so reason describes the earliest bad
    // code.
    if (!parseTimeCode(timeCode, time, reason) || !parseTicketCode(ticketCode, ticket, reason) ||
        !checkCodeWellFormed(checkCode, reason))
        return ClaimMalformed;
    char expected[REWARD_CHECK_CODE_SIZE];
    makeCheckCode(time, ticket, expected);
    if (std::strcmp(expected, checkCode) != 0) {
        *reason = "code 3 does not belong to codes 1 and 2";
        return ClaimForged;
    }
    // The check code is made from the month, the day, the time and the ticket: any year gives
    // the same one, so a genuine claim says nothing of when it was won.
    *reason = "code 3 belongs to codes 1 and 2 (the codes leave the year out: the year of code 1 "
              "was not checked and proves nothing)";
    return ClaimGenuine;
}
