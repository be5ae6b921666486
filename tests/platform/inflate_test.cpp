// The decoder of the packed resources: the three kinds of block, streams that are cut short or
// point before their start, and every kind of resource the program carries coming back whole.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game_resources.h"
#include "platform/inflate.h"
#include "platform/resources.h"
#include "tests/support/files.h"

namespace {
std::string inflated(const std::vector<unsigned char>& in, bool* ok = nullptr) {
    std::vector<unsigned char> out;
    bool good = inflateRaw(in.data(), in.size(), out);
    if (ok) *ok = good;
    return std::string(out.begin(), out.end());
}
} // namespace

TEST(Inflate, StoredAndFixedBlocks) {
    // zlib's raw streams of "plain" at level 0 and of a repeating text at level 9.
    bool ok = false;
    EXPECT_EQ(inflated({1, 5, 0, 250, 255, 'p', 'l', 'a', 'i', 'n'}, &ok), "plain");
    EXPECT_TRUE(ok);
    EXPECT_EQ(inflated({75, 76, 74, 78, 132, 33, 133, 140, 212, 156, 156, 124, 8, 9, 0}, &ok),
              "abcabcabcabc hello hello");
    EXPECT_TRUE(ok);
}

TEST(Inflate, RefusesBrokenStreams) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut short", {75, 76, 74, 78, 132, 33, 133}},
        {"stored length and its complement disagree", {1, 5, 0, 0, 0, 'p', 'l', 'a', 'i', 'n'}},
        {"stored block longer than the input", {1, 50, 0, 205, 255, 'p'}},
        {"reserved block type", {7}},
        // a fixed block whose first code is a match: it reaches back before the start
        {"distance before the start", {3, 2}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> out;
        EXPECT_FALSE(inflateRaw(c.bytes.data(), c.bytes.size(), out)) << c.what;
    }
}

TEST(Inflate, EveryKindOfGameResourceComesBackWhole) {
    registerGameResources();
    struct Case {
        const char* type;
        const char* name;
        const char* starts;
    } cases[] = {
        {"BITMAP", "IDB_QUORB", "BM"},
        {"BITMAP", "IDB_FACES", "BM"},
        {"WAVE", "IDS_TADA", "RIFF"},
        {"MYFILE", "IDJ_HELP_1", ""},
    };
    for (const Case& c : cases) {
        ResourceData r = findResource(c.type, c.name);
        ASSERT_NE(r.data, nullptr) << c.name;
        ASSERT_GT(r.size, 4u) << c.name;
        EXPECT_EQ(std::memcmp(r.data, c.starts, std::strlen(c.starts)), 0) << c.name;
        // Found again, it is the same decoded copy.
        EXPECT_EQ(findResource(c.type, c.name).data, r.data) << c.name;
    }
}

// Byte for byte the files they were made from: the bitmaps and sounds (filtered, then deflated:
// dynamic blocks, long matches), the font, an icon and a text.
TEST(Inflate, TheGameResourcesAreTheFilesTheyWereMadeFrom) {
    registerGameResources();
    const std::filesystem::path source = QUORB_SOURCE_DIR "/resources";
    struct Case {
        const char* type;
        const char* name;
        const char* file;
    } cases[] = {
        {"BITMAP", "IDB_FACES", "bitmaps/IDB_FACES.bmp"},
        {"BITMAP", "IDB_QUORB", "bitmaps/IDB_QUORB.bmp"},
        {"WAVE", "IDS_TADA", "sounds/IDS_TADA.wav"},
        {"WAVE", "IDS_CLICK", "sounds/IDS_CLICK.wav"},
        {"WAVE", "IDS_NO_NO", "sounds/IDS_NO_NO.wav"},
        {"FONT", "ui", "fonts/ui.font"},
        {"ICON", "108_48", "icons/108_48.bmp"},
        {"MYFILE", "IDJ_HELP_1", "texts/IDJ_HELP_1.txt"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> want = fileBytes(source / c.file);
        ASSERT_FALSE(want.empty()) << c.file;
        ResourceData r = findResource(c.type, c.name);
        EXPECT_TRUE(r.size == want.size() && std::memcmp(r.data, want.data(), r.size) == 0)
            << c.file << ": " << r.size << " bytes decoded, " << want.size() << " in the file";
    }
}

TEST(Inflate, APackedResourceThatDoesNotDecodeIsFoundEmpty) {
    static const unsigned char broken[] = {75, 76, 74, 78, 132, 33, 133};
    registerPackedResource("MYFILE", "T_BROKEN_PACK", broken, sizeof broken, 24);
    EXPECT_EQ(findResource("MYFILE", "T_BROKEN_PACK").size, 0u);
    // The right bytes but the wrong size recorded: damaged as well.
    static const unsigned char good[] = {75,  76,  74,  78,  132, 33, 133, 140,
                                         212, 156, 156, 124, 8,   9,  0};
    registerPackedResource("MYFILE", "T_WRONG_SIZE", good, sizeof good, 30);
    EXPECT_EQ(findResource("MYFILE", "T_WRONG_SIZE").size, 0u);
    registerPackedResource("MYFILE", "T_GOOD_PACK", good, sizeof good, 24);
    ResourceData r = findResource("MYFILE", "T_GOOD_PACK");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data), r.size),
              "abcabcabcabc hello hello");
}

TEST(Inflate, AReleasedPackedResourceIsDecodedAgainWhenFoundAgain) {
    static const unsigned char good[] = {75,  76,  74,  78,  132, 33, 133, 140,
                                         212, 156, 156, 124, 8,   9,  0};
    registerPackedResource("MYFILE", "T_RELEASED_PACK", good, sizeof good, 24);
    auto text = [](ResourceData r) {
        return std::string(reinterpret_cast<const char*>(r.data), r.size);
    };
    ResourceData first = findResource("MYFILE", "T_RELEASED_PACK");
    EXPECT_EQ(text(first), "abcabcabcabc hello hello");
    releaseResource(first);
    EXPECT_EQ(text(findResource("MYFILE", "T_RELEASED_PACK")), "abcabcabcabc hello hello");
    // A plain resource is the program's own bytes: releasing it frees nothing and finds the same.
    static const unsigned char plain[] = {'p', 'l', 'a', 'i', 'n'};
    registerResource("MYFILE", "T_RELEASED_PLAIN", plain, sizeof plain);
    releaseResource(findResource("MYFILE", "T_RELEASED_PLAIN"));
    EXPECT_EQ(findResource("MYFILE", "T_RELEASED_PLAIN").data, plain);
}
