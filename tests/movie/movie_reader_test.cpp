// The movie reader on event files and headers made by hand: what the recorder writes reads back
// record for record, and every kind of damage stops the reading at the record where it lies.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/state.h"
#include "movie/movie_reader.h"
#include "players/player_files.h"

namespace {

// Movies are put together as byte strings in memory, so a test can place one exact fault. rec
// makes a 32-byte record without checking its values, which lets it make wrong ones too, and page
// puts such a record in front of five lines of text. The joined bytes go to readMovieEvents, whose
// result holds the records, a damage flag, an error text and an offset. A header takes a separate
// path: movieHeaderProblem gives an empty text for one it accepts and the reason otherwise.
std::string rec(int kind, int a1, int a2 = 0, int a3 = 0) {
    char text[40];
    std::snprintf(text, sizeof text, "00000 %04d %04d %04d %04d 0000\r\n", kind, a1, a2, a3);
    return text;
}

// The length field counts both bytes of each line end: five empty lines make 10, five lines of 99
// characters make 505.
std::string page(const std::string lines[5]) {
    std::string text;
    for (int i = 0; i < 5; ++i)
        text += lines[i] + "\r\n";
    return rec(EVENT_COMMENTARY, static_cast<int>(text.size())) + text;
}

TEST(MovieReader, ReadsMarksKeysAndPagesAsTheRecorderWritesThem) {
    const std::string lines[5] = {"Watch the face tile", "", "  it turns red", "",
                                  std::string(99, 'x')};
    // The page's record is at 64 and its 142 bytes of text start at 96, so the two records after
    // it start at 238 and 270.
    std::string bytes = rec(EVENT_POINTER, 1, 2, PART_CENTRE) + rec(EVENT_KEY, 'l') + page(lines) +
                        rec(EVENT_POINTER, 3, 0, PART_LEFT) + rec(EVENT_KEY, 255);
    MovieEvents events = readMovieEvents(bytes);
    ASSERT_FALSE(events.damaged) << events.error;
    ASSERT_EQ(events.records.size(), 5u);
    const auto& r = events.records;
    EXPECT_EQ(r[0].kind, EVENT_POINTER);
    EXPECT_EQ(r[0].column, 1);
    EXPECT_EQ(r[0].row, 2);
    EXPECT_EQ(r[0].part, PART_CENTRE);
    EXPECT_EQ(r[1].code, 'l');
    EXPECT_EQ(r[2].kind, EVENT_COMMENTARY);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r[2].lines[i], lines[i]) << i;
    // The record after a page starts past the page's text.
    EXPECT_EQ(r[3].offset, 64 + 32 + (19 + 14 + 99 + 5 * 2));
    EXPECT_EQ(r[3].part, PART_LEFT);
    EXPECT_EQ(r[4].code, 255);
}

// The recorder creates the event file only at the first event, so having nothing to read is no
// damage.
TEST(MovieReader, AnEmptyEventFileIsAMovieWithoutRecords) {
    MovieEvents events = readMovieEvents("");
    EXPECT_FALSE(events.damaged);
    EXPECT_TRUE(events.records.empty());
}

TEST(MovieReader, DamageStopsAtTheRecordWhereItLies) {
    const std::string good = rec(EVENT_KEY, 'a') + rec(EVENT_POINTER, 0, 0, PART_TOP);
    std::string letter = rec(EVENT_KEY, 'b');
    // Index 12 is the second digit of the first value: 0098 becomes 0x98, while the length and the
    // blanks stay right.
    letter[12] = 'x';
    std::string noNewline = rec(EVENT_KEY, 'b');
    noNewline[31] = ' ';
    std::string shifted = " " + rec(EVENT_KEY, 'b').substr(0, 31);
    std::string fivePlusOne = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n";
    std::string fourLines = "a\r\nb\r\nc\r\nd\r\n..\r\n";
    // Indices 12 and 13 are the two dots. The text stays 16 bytes and its fifth line still ends in
    // CR LF, so only the bare LFs are wrong.
    fourLines.replace(12, 2, "\n\n");
    std::string longLine = std::string(100, 'y') + "\r\n\r\n\r\n\r\n\r\n";
    struct Case {
        const char* what;
        std::string tail;
        const char* says;
        // A record after these would hide the fault: 20 bytes and 32 more hold a whole record, and
        // a page that claims 40 bytes but has 11 would find 43.
        bool last = false; // nothing may follow it: it is about the end of the file
    } cases[] = {
        {"a record cut short", rec(EVENT_KEY, 'b').substr(0, 20), "cut short: 20 of 32", true},
        {"a letter in a number", letter, "layout"},
        {"no CR LF at the end", noNewline, "layout"},
        {"a record shifted by a byte", shifted, "layout"},
        {"an unknown kind", rec(7, 1), "kind 7"},
        {"kind 1", rec(1, 1), "kind 1"},
        {"a column off the board", rec(EVENT_POINTER, 4, 0, PART_TOP), "cell (4, 0)"},
        {"a row off the board", rec(EVENT_POINTER, 0, 9, PART_TOP), "cell (0, 9)"},
        {"cell part 4", rec(EVENT_POINTER, 0, 0, 4), "cell part 4"},
        {"cell part 6", rec(EVENT_POINTER, 0, 0, 6), "cell part 6"},
        {"a key code past Latin-1", rec(EVENT_KEY, 256), "key code 256"},
        {"a page shorter than five empty lines", rec(EVENT_COMMENTARY, 9) + std::string(9, ' '),
         "outside 10..505"},
        {"a page longer than five full lines", rec(EVENT_COMMENTARY, 506), "outside 10..505"},
        {"a page past the end of the file", rec(EVENT_COMMENTARY, 40) + "a\r\n\r\n\r\n\r\n\r\n",
         "past the end", true},
        {"six lines in a page", rec(EVENT_COMMENTARY, 18) + fivePlusOne, "not five lines"},
        {"a bare LF in a page",
         rec(EVENT_COMMENTARY, static_cast<int>(fourLines.size())) + fourLines, "not five lines"},
        {"a line of 100 characters", rec(EVENT_COMMENTARY, 110) + longLine, "not five lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Good records after the bad one are never reached.
        MovieEvents events = readMovieEvents(good + c.tail + (c.last ? "" : rec(EVENT_KEY, 'z')));
        EXPECT_TRUE(events.damaged);
        // Two good records of 32 bytes come first. A fault inside a page's text is also reported
        // here, where the page's record starts, not at the broken line.
        EXPECT_EQ(events.errorOffset, 64);
        EXPECT_NE(events.error.find(c.says), std::string::npos) << events.error;
        ASSERT_EQ(events.records.size(), 2u);
        EXPECT_EQ(events.records[1].part, PART_TOP);
    }
}

TEST(MovieReader, TheHeaderIsAProfileTheGameCouldHaveSaved) {
    resetPlayer();
    unsigned char profile[PLAYER_PROFILE_BYTES];
    savePlayerProfileBytes(profile);
    std::string header(reinterpret_cast<const char*>(profile), sizeof profile);
    EXPECT_EQ(movieHeaderProblem(header), "");

    EXPECT_EQ(movieHeaderProblem(""), "the header is 0 bytes, not 556");
    EXPECT_EQ(movieHeaderProblem(header.substr(0, 555)), "the header is 555 bytes, not 556");
    EXPECT_EQ(movieHeaderProblem(header + "x"), "the header is 557 bytes, not 556");
    // A puzzle index past the table (word 13) and a tile 16 on cell 0 (word 15) are nothing the
    // game saves.
    for (int word : {13, 15}) {
        std::string wild = header;
        // Word 13 starts at byte 52 and word 15 at byte 60. Only the first of the four bytes
        // changes, which counts on the low byte being stored first; the size stays 556, so the
        // refusal must come from the value.
        wild[static_cast<std::size_t>(4 * word)] =
            static_cast<char>(word == 13 ? PUZZLE_COUNT : 16);
        EXPECT_NE(movieHeaderProblem(wild).find("values"), std::string::npos) << word;
    }
}

TEST(MovieReader, KeyCapsNameTheControlKeysAndShowTheRestAsCharacters) {
    struct {
        int code;
        const char* cap;
    } cases[] = {{13, "Return"}, {27, "Esc"},   {9, "Tab"},    {8, "Backspace"},
                 {32, "Space"},  {7, "Ctrl+G"}, {'-', "-"},    {'l', "l"},
                 {0xE9, "\xE9"}, {0, "#0"},     {127, "#127"}, {0xFF, "\xFF"}};
    for (const auto& c : cases)
        EXPECT_EQ(keyCapText(c.code), c.cap) << c.code;
}

} // namespace
