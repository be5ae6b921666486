// The claim codes: made from a text and a time, checked back, never changing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/reward_codes.h"
#include "engine/reward_random.h"
#include "tests/reward/system_time.h"

namespace {

// Checks the three claim codes from both sides: how they are formatted and scrambled from a time
// and a ticket, and how checkRewardClaim judges them when they come back. The expected letters are
// fixed strings, so a change in the generator, the text layout or the order of draws shows up
// here. Codes already handed out would stop checking if these strings changed. The helper below
// scrambles a copy, because rewardScramble overwrites its argument, and plants an 'x' at the end
// to prove that the scramble writes the terminator itself.
std::string scrambled(const unsigned char (&bytes)[16]) {
    char text[17];
    std::memcpy(text, bytes, 16);
    text[16] = 'x';
    rewardScramble(text);
    EXPECT_EQ(text[16], 0);
    return std::string(text, 16);
}

// Takes a count because the scrambled text is checked by length, not up to a terminator. A count
// of zero passes.
bool allCapitals(const char* text, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (text[i] < 'A' || text[i] > 'Z') return false;
    return true;
}

TEST(RewardCodes, TimeAndTicketCodes) {
    char code[REWARD_TIME_CODE_SIZE];
    // Month, day and second have one digit here and must be padded: 7, 4 and 5 become 07, 04 and
    // 05. Without the padding the 14 digits could not be split into fields again.
    formatTimeCode(at(2001, 7, 4, 12, 30, 5), code);
    EXPECT_STREQ(code, "20010704123005");
    formatTimeCode(at(2026, 12, 31, 23, 59, 59), code);
    EXPECT_STREQ(code, "20261231235959");

    // Unlike the time, the ticket is not padded, so its code varies in length from 0-Quorb to
    // 9999-Quorb.
    const struct {
        int ticket;
        const char* code;
    } tickets[] = {
        {42, "42-Quorb"}, {0, "0-Quorb"}, {7, "7-Quorb"}, {999, "999-Quorb"}, {9999, "9999-Quorb"}};
    for (const auto& t : tickets) {
        char ticket[REWARD_TICKET_CODE_SIZE];
        formatTicketCode(t.ticket, ticket);
        EXPECT_STREQ(ticket, t.code);
    }
}

// Worked out by hand from the generator's constants, the seed divisor and the draw modulus.
TEST(RewardCodes, CheckCodesForKnownClaims) {
    // Rows that share 12:30:05 show how far a change reaches. Ticket 3508 in place of 42 alters
    // letters 11 to 14, CZVG to ASPW, and leaves the rest alone. 29 February with ticket 7 alters
    // letters 7, 8 and 10 for the date and 13 and 14 for the ticket. A different second, as in the
    // other rows, gives a wholly different run of letters.
    const struct {
        SystemTime time;
        int ticket;
        const char* code;
    } claims[] = {
        {at(2001, 7, 4, 12, 30, 5), 42, "RGAMKRSDUSCZVGHX"},
        {at(2001, 7, 4, 12, 30, 5), 3508, "RGAMKRSDUSASPWHX"},
        {at(2010, 12, 31, 23, 59, 59), 9999, "KIWCFAAAQEACUUYJ"},
        {at(2000, 1, 1, 0, 0, 0), 0, "XRCMXKJUBYMAEDIF"},
        {at(2004, 2, 29, 12, 30, 5), 7, "RGAMKRGSUCCZPCHX"},
        {at(2000, 2, 29, 8, 15, 0), 123, "KZGWKWAUXFUYEASU"},
    };
    for (const auto& claim : claims) {
        SCOPED_TRACE(claim.code);
        // Whatever was drawn before, the scramble reseeds.
        rewardRandomSeed(claim.ticket + 17);
        rewardRandomNext();
        char code[REWARD_CHECK_CODE_SIZE];
        makeCheckCode(claim.time, claim.ticket, code);
        EXPECT_STREQ(code, claim.code);
    }
}

TEST(RewardCodes, DialogCodesComeFromOneTimeAndOneDraw) {
    rewardRandomSeed(1234); // the first Next after this seed, modulo 10000, is 3508
    RewardCodes codes;
    // The ticket is drawn inside this call, so the seed above fixes it. With ticket 3508 and this
    // time the check code must equal the second row of the table of known claims.
    makeRewardCodes(at(2001, 7, 4, 12, 30, 5), codes);
    EXPECT_STREQ(codes.timeCode, "20010704123005");
    EXPECT_STREQ(codes.ticketCode, "3508-Quorb");
    EXPECT_STREQ(codes.checkCode, "RGAMKRSDUSASPWHX");
    // Starts as an empty string, so the pointer is valid even before the check sets it.
    const char* reason = "";
    EXPECT_EQ(checkRewardClaim(codes.timeCode, codes.ticketCode, codes.checkCode, &reason),
              ClaimGenuine);
}

TEST(RewardScramble, SixteenCapitalsFromAnyBytes) {
    const unsigned char zeros[16] = {};
    unsigned char seventh[16] = {};
    seventh[6] = 1;
    unsigned char high[16];
    std::memset(high, 0xFF, sizeof high);
    const unsigned char letters[16] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H',
                                       'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P'};
    // Zero in the seventh byte skips the thrown-away draw: the letters are those of the set
    // seventh byte shifted by one place.
    EXPECT_EQ(scrambled(zeros), "OIEDNJZGNSKSFPDA");
    // Drop the leading O from the line above and IEDNJZ and NSKSFPDA stay in step. Between them G
    // becomes M, because the byte there is now 1, and a new T fills the end.
    EXPECT_EQ(scrambled(seventh), "IEDNJZMNSKSFPDAT");
    // Bytes are read as 0..255, never as negative characters.
    EXPECT_EQ(scrambled(high), "UOOSCEOKKUKSIIIC");
    EXPECT_EQ(scrambled(letters), "MNEAYJCQSNAQAGMV");
    EXPECT_EQ(scrambled(letters), scrambled(letters)) << "the same text, the same letters";

    for (int seed = 0; seed < 200; ++seed) {
        char text[17];
        // 101 is odd, so the sixteen bytes of one text all differ, and the seed moves the whole
        // set. Seed 0 starts 0, 101, 202, 47, which brings in values on both sides of 128.
        for (int i = 0; i < 16; ++i)
            text[i] = static_cast<char>((seed * 37 + i * 101) & 0xFF);
        rewardScramble(text);
        ASSERT_TRUE(allCapitals(text, 16)) << seed;
        ASSERT_EQ(text[16], 0);
    }
}

// The text is second, minute, hour, day and month in two digits each, then the ticket in four: 05
// 30 12 04 07 0042. That is 4 July, 12:30:05, ticket 42, so the result is the known check code of
// that claim. The year does not appear in it.
TEST(RewardScramble, TheLastTwoLettersComeFromZeroBytes) {
    // Two texts that differ only in their last two bytes: zero bytes there are what code 3 has.
    char withZeros[17] = "05301204070042";
    // Fourteen characters in an array of 17 leave the last three bytes zero, so only the two set
    // below differ from the other text.
    char withOnes[17] = "05301204070042";
    withOnes[14] = 1;
    withOnes[15] = 1;
    rewardScramble(withZeros);
    rewardScramble(withOnes);
    EXPECT_STREQ(withZeros, "RGAMKRSDUSCZVGHX");
    EXPECT_EQ(std::string(withZeros, 14), std::string(withOnes, 14));
    EXPECT_NE(std::string(withZeros + 14), std::string(withOnes + 14));
}

TEST(RewardText, ALongTextIsCutNotOverrun) {
    setRewardText("your name on the winners' page");
    EXPECT_STREQ(rewardText, "your name on the winners' page");
    std::string longText(200, 'w');
    setRewardText(longText.c_str());
    // 79 characters are kept and the terminator follows them, so the 200 w's lose their last 121.
    // The next check shows that the start is what survives.
    EXPECT_EQ(std::strlen(rewardText), 79u);
    EXPECT_EQ(std::string(rewardText), longText.substr(0, 79));
    // Null is accepted and clears the text; the longer text set before must not show through.
    setRewardText(nullptr);
    EXPECT_STREQ(rewardText, "");
}

TEST(RewardClaim, VerdictsAndReasons) {
    // Each malformed row spoils one code of the first claim and leaves the other two as they were,
    // so the reason word tells which rule refused it. The verdict must be malformed, not forged,
    // although the check code no longer fits the altered date or ticket. Of the two 29 February
    // rows, 2004 is a leap year and 1900 is not, since a century year must divide by 400.
    const struct {
        const char *code1, *code2, *code3;
        ClaimVerdict verdict;
        const char* reasonWord;
    } claims[] = {
        {"20010704123005", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimGenuine, "belongs"},
        {"20040229123005", "7-Quorb", "RGAMKRGSUCCZPCHX", ClaimGenuine, "belongs"},
        {"20010704123005", "42-Quorb", "RGAMKRSDUSCZVGHY", ClaimForged, "does not belong"},
        {"20010704123005", "43-Quorb", "RGAMKRSDUSCZVGHX", ClaimForged, "does not belong"},
        {"20010704123006", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimForged, "does not belong"},
        {"2001070412300", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "14 digits"},
        {"200107041230055", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "14 digits"},
        {"2001070412300x", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "14 digits"},
        {"20010231123005", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "date"},
        {"19000229123005", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "date"},
        {"20011304123005", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "date"},
        {"20010700123005", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "date"},
        {"00000704123005", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "date"},
        {"20010704243005", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "time of day"},
        {"20010704126005", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "time of day"},
        {"20010704123060", "42-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "time of day"},
        {"20010704123005", "42", "RGAMKRSDUSCZVGHX", ClaimMalformed, "-Quorb"},
        {"20010704123005", "42Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "-Quorb"},
        {"20010704123005", "42-quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "-Quorb"},
        {"20010704123005", "42-Quorbs", "RGAMKRSDUSCZVGHX", ClaimMalformed, "-Quorb"},
        {"20010704123005", "-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "0 to 9999"},
        {"20010704123005", "10000-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "0 to 9999"},
        {"20010704123005", "4x-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "0 to 9999"},
        {"20010704123005", "042-Quorb", "RGAMKRSDUSCZVGHX", ClaimMalformed, "leading zeros"},
        {"20010704123005", "42-Quorb", "RGAMKRSDUSCZVGH", ClaimMalformed, "16 capital"},
        {"20010704123005", "42-Quorb", "RGAMKRSDUSCZVGHXA", ClaimMalformed, "16 capital"},
        {"20010704123005", "42-Quorb", "rgamkrsduscZVGHX", ClaimMalformed, "16 capital"},
    };
    for (const auto& claim : claims) {
        SCOPED_TRACE(testing::Message() << claim.code1 << " " << claim.code2 << " " << claim.code3);
        const char* reason = "";
        EXPECT_EQ(checkRewardClaim(claim.code1, claim.code2, claim.code3, &reason), claim.verdict);
        // The reason is set for genuine claims as well. The words cannot be confused: "belongs" is
        // not contained in "does not belong".
        EXPECT_NE(std::strstr(reason, claim.reasonWord), nullptr) << reason;
    }
}

} // namespace
