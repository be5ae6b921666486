// Finding a player's profile whatever the letter case of the name, and refusing profiles whose
// values the game could never have saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/state.h"
#include "engine/texts.h"
#include "platform/log.h"
#include "players/player_files.h"
#include "tests/players/work_dir.h"

namespace fs = std::filesystem;

namespace {

// Drives the player-file code through real files in a working folder of the test's own. A profile
// is first saved by the game itself, then single bytes or words of it are overwritten at fixed
// offsets and loaded again, and the outcome is read from the globals puzzleState, profileLoad and
// playerSettings. loadPlayer takes no name, so a name has to be recorded with writeLastPlayer
// before it; later loads in the same test reuse that name. The click-count test at the end needs
// no folder, so it runs without the fixture and restores the global state itself.
class ProfileLookupTest : public WorkDirTest {
  protected:
    static void enterAs(const char* name) {
        writeLastPlayer(name);
        loadPlayer();
    }

    // A profile the game could have written, with this many clicks in its current puzzle.
    static void saveProfile(const char* name, int clicks) {
        // Loading first gives the save a current player; the two fields below must be set after
        // it, because the load replaces them.
        enterAs(name);
        puzzleState.unlockedCount = 4;
        puzzleState.clickCount = clicks;
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(savePlayer(""));
    }

    static std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("."))
            names.push_back(entry.path().filename().string());
        // A directory iterator promises no order, so the names are sorted before a test compares
        // them with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ProfileLookupTest, ANameTypedInAnotherCaseKeepsTheProgress) {
    saveProfile("Anna", 17);
    enterAs("anna");
    EXPECT_EQ(puzzleState.clickCount, 17);
    puzzleState.clickCount = 18;
    ASSERT_TRUE(savePlayer(""));
    // A second file "anna.ply" would show up here, so this proves that the save under the typed
    // name created none.
    EXPECT_EQ(entries(), (std::vector<std::string>{"Anna.ply", "Quorb.rec"}));
    EXPECT_EQ(wordAt(fileBytes("Anna.ply"), 24), 18) << "saved back where it came from";
    char path[PLAYER_PATH_SIZE];
    ASSERT_TRUE(existingProfilePath("ANNA", path));
    EXPECT_STREQ(path, "Anna.ply");
}

TEST_F(ProfileLookupTest, TheExactNameComesFirstThenByteOrder) {
    // Three files for one name in different cases, told apart by their click counts.
    saveProfile("anna", 0);
    // The count was saved as 0, so its three upper bytes are zero and changing byte 24, the
    // lowest, is enough to make the whole word 1, 2 or 3.
    std::vector<unsigned char> bytes = fileBytes("anna.ply");
    // These are three separate files only where the file system tells letter case apart. Byte
    // order puts capitals first: "Anna.ply", then "aNNA.ply", then "anna.ply".
    const char* files[] = {"anna.ply", "Anna.ply", "aNNA.ply"};
    for (int i = 0; i < 3; ++i) {
        bytes[24] = static_cast<unsigned char>(i + 1);
        writeBytes(files[i], bytes);
    }
    enterAs("anna");
    EXPECT_EQ(puzzleState.clickCount, 1);
    enterAs("Anna");
    EXPECT_EQ(puzzleState.clickCount, 2);
    enterAs("ANNA"); // no file of that name: "Anna.ply" is first in byte order
    EXPECT_EQ(puzzleState.clickCount, 2);
}

TEST_F(ProfileLookupTest, OnlyPlainFilesAndWholeNamesMatch) {
    fs::create_directory("BOB.ply");
    saveProfile("Bobby", 9);
    fs::create_symlink("Bobby.ply", "BOBBY2.ply");
    // This has the full length of a profile, 556 bytes, so only the extra ending of its name rules
    // it out.
    writeBytes("bob.ply.tmp", std::vector<unsigned char>(556, 0));
    char path[PLAYER_PATH_SIZE];
    // With no matching file the call still succeeds and gives the path for the name as typed,
    // which is where a new player's first save goes.
    ASSERT_TRUE(existingProfilePath("bob", path));
    EXPECT_STREQ(path, "bob.ply") << "a folder is no profile, and Bobby is someone else";
    ASSERT_TRUE(existingProfilePath("bobby2", path));
    EXPECT_STREQ(path, "bobby2.ply") << "links are not followed to a profile";
    enterAs("bob");
    // Saving Bobby left 9 in memory, so 0 shows that the load reset the state and did not pick up
    // Bobby's file.
    EXPECT_EQ(puzzleState.clickCount, 0) << "a new player";
    ASSERT_TRUE(savePlayer(""));
    EXPECT_EQ(fileBytes("bob.ply").size(), 556u);
    EXPECT_TRUE(fs::is_directory("BOB.ply"));
    // A name that would lead out of the folder is refused, and the path buffer is left as an empty
    // string.
    EXPECT_FALSE(existingProfilePath("../anna", path));
    EXPECT_STREQ(path, "");
}

TEST_F(ProfileLookupTest, ValuesTheGameNeverWritesGiveANewPlayer) {
    struct Case {
        const char* what;
        // Counted in bytes from the start of the file; the value replaces the four bytes found
        // there.
        int offset;
        std::int32_t value;
        bool accepted;
    };
    // Every field is a 4-byte word, and the arrays hold one word per cell: tiles from 60, colours
    // from 124, stamps from 188. Cell 3's tile is thus at 60 + 3 * 4 = 72. The solved flags start
    // at 252, and slot 29 at 368 is the last before allSolved at 372.
    const Case cases[] = {
        {"unlockedCount 0", 20, 0, false},
        {"unlockedCount two past the last puzzle", 20, PUZZLE_COUNT + 2, false},
        {"unlockedCount one past the last puzzle", 20, PUZZLE_COUNT + 1, true},
        {"clickCount -1", 24, -1, false},
        {"clickCount 2^31-1, one click from overflowing", 24, 2147483647, false},
        {"clickCount past the count's limit", 24, CLICK_COUNT_LIMIT + 1, false},
        {"stamp 2^31-1", 188 + 4, 2147483647, false},
        {"ringStyle 2", 28, 2, false},
        {"oneRow -1", 32, -1, false},
        {"ringDelay 3", 36, 3, false},
        {"ringDelay 2", 36, 2, true},
        {"lastCell 16", 40, 16, false},
        {"lastCell 98", 40, 98, false},
        {"lastCell 99", 40, 99, true},
        {"priorCell -1", 44, -1, false},
        {"priorCell 15", 44, 15, true},
        {"justSolved 2", 48, 2, false},
        {"puzzleIndex past the last puzzle", 52, PUZZLE_COUNT, false},
        {"puzzleIndex -1", 52, -1, false},
        {"puzzleIndex of the last puzzle", 52, PUZZLE_COUNT - 1, true},
        {"textIndex past the texts", 56, PUZZLE_TEXT_LINES, false},
        {"textIndex -5", 56, -5, false},
        {"textIndex of the last line", 56, PUZZLE_TEXT_LINES - 1, true},
        {"tile 16 in cell 3", 60 + 12, 16, false},
        {"tile -1 in cell 15", 60 + 60, -1, false},
        {"colour 7 in cell 0", 124, 7, false},
        {"colour 6 in cell 9", 124 + 36, 6, true},
        {"colour -1 in cell 15", 124 + 60, -1, false},
        {"stamp -1", 188 + 8, -1, false},
        {"stamp 50", 188 + 8, 50, true},
        {"solved flag 2", 252 + 20, 2, false},
        {"unused solved flag 1", 252 + 29 * 4, 1, true},
        {"allSolved 5", 372, 5, false},
        {"reserved word", 4, 12345, true},
        {"settings word", 400, -7, true},
    };
    saveProfile("Anna", 33);
    // Each case starts from this intact copy, so exactly one word is under test at a time.
    const std::vector<unsigned char> good = fileBytes("Anna.ply");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> bytes = good;
        // Shifting an unsigned value is well defined for negative numbers too: -1 becomes
        // 0xFFFFFFFF. The loop stores the low byte first, so 12345 (0x3039) is written as 39 30 00
        // 00.
        std::uint32_t bits = static_cast<std::uint32_t>(c.value);
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<size_t>(c.offset + i)] = static_cast<unsigned char>(bits >> (8 * i));
        writeBytes("Anna.ply", bytes);
        // Neither 33 nor 0, so both branches below can only pass if loadPlayer really set the
        // count.
        puzzleState.clickCount = -99;
        loadPlayer();
        if (c.accepted) {
            // Holds for each accepted case because none of them changes the click count; one that
            // did would need its own expected value.
            EXPECT_EQ(puzzleState.clickCount, 33);
            // Compared with the file and not with 4, since one accepted case changes this very
            // word.
            EXPECT_EQ(puzzleState.unlockedCount, wordAt(bytes, 20));
        } else {
            EXPECT_EQ(puzzleState.clickCount, 0) << "a new player";
            EXPECT_EQ(puzzleState.unlockedCount, 1);
            EXPECT_EQ(puzzleState.puzzleIndex, 0);
            // The damaged file is kept aside, whole, before the new player's first save.
            ASSERT_EQ(profileLoad.state, ProfileState::Damaged);
            EXPECT_EQ(fileBytes(profileLoad.keptAs), bytes);
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test.
            EXPECT_EQ(std::string(profileLoad.keptAs).rfind("Anna.ply.damaged-", 0), 0u);
            ASSERT_TRUE(savePlayer(""));
            EXPECT_EQ(wordAt(fileBytes("Anna.ply"), 20), 1);
            // Removes the kept copy so that the next case does not start with it in the folder.
            fs::remove(profileLoad.keptAs);
        }
    }
}

} // namespace

namespace {

TEST_F(ProfileLookupTest, ABoardPositionPastTheDesktopIsBroughtBackOnLoad) {
    // The settings block is the player's, and any word of it loads; the board's offset is kept
    // to a desktop's range so that drawing it (and doubling it) stays within int.
    struct Case {
        std::int32_t stored;
        std::int32_t loaded;
    };
    // The smallest int is written as a subtraction because 2147483648 does not fit an int. Values
    // beyond the limit end on the limit with their own sign, while -12 and 300 pass unchanged.
    const Case cases[] = {{2147483647, BOARD_TOP_LIMIT},
                          {-2147483647 - 1, -BOARD_TOP_LIMIT},
                          {BOARD_TOP_LIMIT + 1, BOARD_TOP_LIMIT},
                          {-12, -12},
                          {300, 300}};
    saveProfile("Anna", 5);
    const std::vector<unsigned char> good = fileBytes("Anna.ply");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        std::vector<unsigned char> bytes = good;
        std::uint32_t bits = static_cast<std::uint32_t>(c.stored);
        // The settings block starts at 376, right after allSolved, and the board's offset is 28
        // bytes into it, at 404.
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<size_t>(376 + 28 + i)] = static_cast<unsigned char>(bits >> (8 * i));
        writeBytes("Anna.ply", bytes);
        loadPlayer();
        // Unlike a bad puzzle value, an extreme offset must not turn the file into a damaged one;
        // it is corrected in memory.
        EXPECT_EQ(profileLoad.state, ProfileState::Loaded);
        EXPECT_EQ(puzzleState.clickCount, 5) << "the progress stays";
        EXPECT_EQ(playerSettings.boardTop, c.loaded);
    }
}

TEST(ClickCount, StopsAtItsLimit) {
    // puzzleState is global, so it is copied here and put back at the end for whichever test runs
    // next.
    PuzzleState keep = puzzleState;
    // One below the limit still counts up to it; at the limit a further click changes nothing.
    const std::int32_t starts[] = {0, CLICK_COUNT_LIMIT - 1, CLICK_COUNT_LIMIT};
    const std::int32_t after[] = {1, CLICK_COUNT_LIMIT, CLICK_COUNT_LIMIT};
    for (int i = 0; i < 3; ++i) {
        puzzleState.clickCount = starts[i];
        countOneClick();
        EXPECT_EQ(puzzleState.clickCount, after[i]);
    }
    puzzleState = keep;
}

} // namespace
