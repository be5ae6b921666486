// The player files: saving, loading, the checks of a profile and what a failed write keeps.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "engine/state.h"
#include "engine/texts.h"
#include "platform/log.h"
#include "players/player_files.h"
#include "tests/players/work_dir.h"

namespace fs = std::filesystem;

namespace {

// Exercises saving and loading of player profiles with real files in a scratch folder. The tests
// share the globals playerName, puzzleState and playerSettings with the code under test:
// writeLastPlayer sets the name and records it in Quorb.rec, loadPlayer takes the name from there
// and fills the other two from that player's profile, and savePlayer writes them back as 556
// bytes. Checks look at bytes at fixed offsets or at the globals after a reload. Several tests
// spoil the globals between save and load, since a load that did nothing would otherwise pass.
class PlayerFilesTest : public WorkDirTest {
  protected:
    // Names the player as the dialog does, then loads as the window start does.
    void enterAs(const char* name) {
        // The record has to be written first: loadPlayer prefers a whole Quorb.rec to whatever
        // playerName holds.
        writeLastPlayer(name);
        loadPlayer();
    }

    // Gives the profile bytes of the current globals without going through a file, for comparison
    // with what a save wrote or a load restored.
    std::vector<unsigned char> profileImage() {
        unsigned char bytes[PLAYER_PROFILE_BYTES];
        savePlayerProfileBytes(bytes);
        return std::vector<unsigned char>(bytes, bytes + PLAYER_PROFILE_BYTES);
    }

    // A saved profile of Anna's that differs from a new player's.
    std::vector<unsigned char> writeAnnasProfile() {
        enterAs("Anna");
        // A new player has 1 and 0 in these two fields, so 5 and 17 tell Anna's progress from a
        // fresh start.
        puzzleState.unlockedCount = 5;
        puzzleState.clickCount = 17;
        EXPECT_TRUE(savePlayer(""));
        return fileBytes("Anna.ply");
    }

    // The directory iterator gives no fixed order, so callers compare the number of entries or a
    // list of one.
    std::vector<std::string> workEntries() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(work))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(PlayerFilesTest, NewPlayerSavesTheNewPlayerWords) {
    enterAs("Anna");
    ASSERT_TRUE(savePlayer(""));
    std::vector<unsigned char> bytes = fileBytes("Anna.ply");
    ASSERT_EQ(bytes.size(), 556u);

    // Word w lies at byte 4 * w. Word 5, at offset 20, is unlockedCount and is 1 for a new player;
    // word 14, at offset 56, is textIndex.
    const int head[15] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 99, 99, 0, 0, 1};
    for (int w = 0; w < 15; ++w)
        EXPECT_EQ(wordAt(bytes, 4 * w), head[w]) << "word " << w;
    // Sixteen tile words fill offsets 60 to 123 and sixteen colour words 124 to 187. They are
    // compared with the live board rather than with constants.
    for (int cell = 0; cell < 16; ++cell) {
        EXPECT_EQ(wordAt(bytes, 60 + 4 * cell), puzzleState.board.tiles[cell]) << "tile " << cell;
        int colour = wordAt(bytes, 124 + 4 * cell);
        EXPECT_EQ(colour, puzzleState.board.colours[cell]) << "colour " << cell;
    }
    for (int offset = 188; offset < 376; offset += 4)
        EXPECT_EQ(wordAt(bytes, offset), 0) << "stamps, solved flags, allSolved at " << offset;

    // The settings begin at offset 376, so settings word w is at 376 + 4 * w: boardTop is word 7
    // at 404, modeSelector word 12 at 424, doubleSize word 14 at 432 and scale word 15 at 436.
    const int settings[19] = {0, 0, 0, 0, 3, 0, 0, 0, 396, 396, 40007, 40009, 0, 1, 0, 1, 0, 0, 1};
    for (int w = 0; w < 19; ++w)
        EXPECT_EQ(wordAt(bytes, 376 + 4 * w), settings[w]) << "settings word " << w;
    // The last 104 bytes are reserved76, which starts at 376 + 76 = 452 and ends the file at 556.
    for (int offset = 452; offset < 556; ++offset)
        EXPECT_EQ(bytes[static_cast<size_t>(offset)], 0) << "tail byte " << offset;

    EXPECT_EQ(logErrorCount, 0);
    EXPECT_EQ(workEntries().size(), 2u) << "Quorb.rec and Anna.ply, no temporary file";
}

TEST_F(PlayerFilesTest, SavedProfileLoadsBackByteForByte) {
    enterAs("Bob");
    puzzleState.reserved[2] = 77;
    puzzleState.unlockedCount = 9;
    puzzleState.clickCount = 123;
    puzzleState.puzzleIndex = 8;
    puzzleState.lastCell = 7;
    puzzleState.priorCell = 3;
    // A load works out textIndex from puzzleIndex again, so only the line that belongs to puzzle 8
    // can come back unchanged.
    puzzleState.textIndex = puzzleTextLine(8);
    for (int cell = 0; cell < 16; ++cell) {
        puzzleState.board.tiles[cell] = 15 - cell;
        puzzleState.board.colours[cell] = cell % 7;
    }
    puzzleState.stamps[5] = 4;
    puzzleState.solved[3] = 1;
    // The last array element, like bytes 0 and 103 of reserved76 below, would show a block that is
    // one item short or shifted.
    puzzleState.solved[PUZZLE_COUNT - 1] = 1;
    playerSettings.reserved24 = -5;
    playerSettings.reserved64 = 0x12345678;
    playerSettings.reserved76[0] = 0xAB;
    playerSettings.reserved76[103] = 0xCD;
    // An odd 7 survives because doubleSize is 0 and nothing is halved. The modeSelector of 2 is
    // likewise a value a load keeps, whereas 4 would come back as 0.
    playerSettings.boardTop = 7;
    playerSettings.modeSelector = 2;
    std::vector<unsigned char> before = profileImage();

    // A null path, like an empty one in the other tests, means the profile of the current player.
    ASSERT_TRUE(savePlayer(nullptr));
    std::vector<unsigned char> saved = fileBytes("Bob.ply");
    EXPECT_EQ(saved, before);
    // Little-endian words, negative ones included.
    EXPECT_EQ(saved[400], 0xFB);
    // Offset 400 is reserved24, at 376 + 24. Its -5 is 0xFFFFFFFB, so FB is stored first and FF
    // last.
    EXPECT_EQ(saved[403], 0xFF);
    // Offset 440 is reserved64, at 376 + 64: the low byte 78 of 0x12345678 comes first and 12 ends
    // the word at 443.
    EXPECT_EQ(saved[440], 0x78);
    EXPECT_EQ(saved[443], 0x12);

    // Both structures are wiped so that every value compared below must have come from the file.
    puzzleState = PuzzleState{};
    playerSettings = PlayerSettings{};
    loadPlayer();
    EXPECT_STREQ(playerName, "Bob");
    EXPECT_EQ(profileImage(), before);
}

// One save and reload: the first three fields go into the settings before the save, the last three
// are what the load must leave there.
struct LoadCase {
    int doubleSize, boardTop, modeSelector;
    int scale, loadedBoardTop, loadedModeSelector;
};

TEST_F(PlayerFilesTest, LoadFindsThePuzzlesTitleLineAgain) {
    // A file's title line names a line of the texts of the version that saved it; the puzzle
    // index is what counts.
    enterAs("Cid");
    puzzleState.puzzleIndex = 8;
    puzzleState.textIndex = 40;
    ASSERT_TRUE(savePlayer(nullptr));
    // The save writes the 40 as it stands; it is the load that replaces it.
    EXPECT_EQ(getWord(fileBytes("Cid.ply").data(), 56), 40);
    puzzleState = PuzzleState{};
    loadPlayer();
    EXPECT_EQ(profileLoad.state, ProfileState::Loaded);
    EXPECT_EQ(puzzleState.puzzleIndex, 8);
    EXPECT_EQ(puzzleState.textIndex, puzzleTextLine(8));
}

TEST_F(PlayerFilesTest, LoadDerivesScaleBoardTopAndModeSelector) {
    // A doubleSize other than 0 gives scale 2 and halves boardTop towards zero: 11 becomes 5 and
    // -7 becomes -3. A modeSelector of 4 turns into 0, while 3 is kept.
    const LoadCase cases[] = {
        {0, 10, 4, 1, 10, 0}, {1, 10, 0, 2, 5, 0}, {1, -7, 4, 2, -3, 0},
        {1, 0, 3, 2, 0, 3},   {5, 11, 0, 2, 5, 0},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "doubleSize " << c.doubleSize << " boardTop "
                                        << c.boardTop << " modeSelector " << c.modeSelector);
        enterAs("Anna");
        playerSettings.doubleSize = c.doubleSize;
        playerSettings.boardTop = c.boardTop;
        playerSettings.modeSelector = c.modeSelector;
        ASSERT_TRUE(savePlayer(""));
        // The 7 is neither of the scales in the cases, so finding 1 afterwards proves that the
        // load sets boardScale.
        boardScale = 7;
        loadPlayer();
        // The board draws at one size; a doubled one is shown doubled (platform/display.h).
        EXPECT_EQ(boardScale, 1);
        EXPECT_EQ(playerSettings.scale, c.scale);
        EXPECT_EQ(playerSettings.boardTop, c.loadedBoardTop);
        EXPECT_EQ(playerSettings.modeSelector, c.loadedModeSelector);
        // What was derived is what the next save writes.
        ASSERT_TRUE(savePlayer(""));
        std::vector<unsigned char> bytes = fileBytes("Anna.ply");
        EXPECT_EQ(wordAt(bytes, 404), c.loadedBoardTop);
        EXPECT_EQ(wordAt(bytes, 424), c.loadedModeSelector);
        EXPECT_EQ(wordAt(bytes, 436), c.scale);
    }
}

TEST_F(PlayerFilesTest, DoubleSizeHalvesBoardTopAtEveryLoad) {
    enterAs("Anna");
    playerSettings.doubleSize = 1;
    playerSettings.boardTop = 10;
    ASSERT_TRUE(savePlayer(""));
    // Each load halves what the last save stored, so the value shrinks from round to round: 10, 5,
    // 2, 1, 0, and then stays at 0.
    const int expected[] = {5, 2, 1, 0, 0};
    for (int top : expected) {
        loadPlayer();
        EXPECT_EQ(playerSettings.boardTop, top);
        // Without this save each load would start from the stored 10 again and give 5 every time.
        ASSERT_TRUE(savePlayer(""));
    }
}

TEST_F(PlayerFilesTest, SaveWritesTheLiveScale) {
    // A small screen at window start drops double size: the live scale is what gets saved.
    enterAs("Anna");
    playerSettings.doubleSize = 1;
    ASSERT_TRUE(savePlayer(""));
    loadPlayer();
    ASSERT_EQ(playerSettings.scale, 2);
    // Only doubleSize changes here and playerSettings.scale still holds 2, so the 1 expected in
    // the file cannot be a plain copy of that field.
    playerSettings.doubleSize = 0;
    ASSERT_TRUE(savePlayer(""));
    std::vector<unsigned char> bytes = fileBytes("Anna.ply");
    EXPECT_EQ(wordAt(bytes, 432), 0);
    EXPECT_EQ(wordAt(bytes, 436), 1);
}

TEST_F(PlayerFilesTest, ProfileOfAnyOtherSizeGivesANewPlayer) {
    std::vector<unsigned char> good = writeAnnasProfile();
    ASSERT_EQ(wordAt(good, 20), 5);
    // The sizes lie around the two block ends, 376 and 556, and include an empty file and one of
    // twice the proper length.
    const size_t sizes[] = {0, 1, 20, 375, 376, 377, 500, 555, 557, 600, 1112};
    for (size_t size : sizes) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        std::vector<unsigned char> odd = good;
        // A shorter file keeps a genuine beginning and a longer one holds the whole good profile
        // plus filler. At 376 bytes the entire first block is valid, yet none of it may be used.
        odd.resize(size, 0x5A);
        writeBytes("Anna.ply", odd);
        // The 42 and the two zeros match neither Anna's file nor a new player. Reading 42 later
        // would mean the load left the state alone, and 5 that it took part of the file.
        puzzleState.unlockedCount = 42;
        playerSettings.reserved16 = 0;
        playerSettings.firstHelpCommand = 0;
        loadPlayer();
        EXPECT_EQ(puzzleState.unlockedCount, 1);
        EXPECT_EQ(puzzleState.clickCount, 0);
        EXPECT_EQ(puzzleState.puzzleIndex, 0);
        EXPECT_EQ(playerSettings.reserved16, 3);
        EXPECT_EQ(playerSettings.firstHelpCommand, 40007);
        EXPECT_EQ(fileBytes("Anna.ply"), odd) << "loading never writes";
        // The next close replaces it with a whole profile.
        ASSERT_TRUE(savePlayer(""));
        EXPECT_EQ(fileBytes("Anna.ply").size(), 556u);
    }
}

TEST_F(PlayerFilesTest, LastPlayerFileHoldsTheWholeNameBuffer) {
    ASSERT_TRUE(writeLastPlayer("A much longer name"));
    ASSERT_TRUE(writeLastPlayer("Anna"));
    std::vector<unsigned char> expected(20, 0);
    std::memcpy(expected.data(), "Anna", 4);
    EXPECT_EQ(fileBytes("Quorb.rec"), expected) << "no tail of the longer name";

    // Nineteen characters and the terminator fill the 20 bytes exactly.
    ASSERT_TRUE(writeLastPlayer("ABCDEFGHIJKLMNOPQRS"));
    std::vector<unsigned char> full = fileBytes("Quorb.rec");
    ASSERT_EQ(full.size(), 20u);
    EXPECT_EQ(std::string(full.begin(), full.begin() + 19), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(full[19], 0);

    // Longer names are cut to what playerName holds.
    ASSERT_TRUE(writeLastPlayer("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_STREQ(playerName, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(fileBytes("Quorb.rec"), full);
}

TEST_F(PlayerFilesTest, ReadLastPlayerTakesOnlyAWholeTerminatedName) {
    std::vector<unsigned char> anna(20, 0);
    std::memcpy(anna.data(), "Anna", 4);
    std::vector<unsigned char> longer = anna;
    // The first 20 bytes remain a valid record, so the added ones must be ignored.
    longer.resize(30, 'x');
    struct Case {
        const char* what;
        bool present;
        std::vector<unsigned char> bytes;
        const char* name;
    };
    // The 12 bytes do hold Anna and a terminator, so it is the length alone that is refused. The
    // 20 bytes of z have the right length but no end to the string.
    const Case cases[] = {
        {"missing", false, {}, ""},
        {"12 bytes", true, std::vector<unsigned char>(anna.begin(), anna.begin() + 12), ""},
        {"20 bytes without a terminator", true, std::vector<unsigned char>(20, 'z'), ""},
        {"20 bytes", true, anna, "Anna"},
        {"30 bytes, first 20 taken", true, longer, "Anna"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("Quorb.rec");
        if (c.present) writeBytes("Quorb.rec", c.bytes);
        // With a name already in place, the cases that expect an empty one prove that an unusable
        // record clears it.
        std::strcpy(playerName, "Stale");
        readLastPlayer();
        EXPECT_STREQ(playerName, c.name);
    }
}

TEST_F(PlayerFilesTest, LoadPlayerKeepsTheDialogsNameWithoutAUsableLastPlayerFile) {
    // Missing or short: the name the dialog set stays. A whole file wins over it.
    std::strcpy(playerName, "Dana");
    // This differs from readLastPlayer, which leaves an empty name when the record is missing or
    // short.
    loadPlayer();
    EXPECT_STREQ(playerName, "Dana");

    writeBytes("Quorb.rec", {'O', 'l', 'd'});
    loadPlayer();
    EXPECT_STREQ(playerName, "Dana");

    std::vector<unsigned char> old(20, 0);
    std::memcpy(old.data(), "Old", 3);
    writeBytes("Quorb.rec", old);
    loadPlayer();
    EXPECT_STREQ(playerName, "Old");
}

TEST_F(PlayerFilesTest, FailedLastPlayerWriteKeepsTheOlderCopy) {
    ASSERT_TRUE(writeLastPlayer("Old"));
    std::vector<unsigned char> old = fileBytes("Quorb.rec");
    // A file size limit below the file's 20 bytes makes the write fail.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit cut = saved;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // without special rights.
    cut.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
    bool written = writeLastPlayer("New");
    // The limit applies to every file the process writes, so it is lifted before the checks, whose
    // output may itself go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    // The two numbers are the bytes written and the bytes asked for: 10 of the record's 20.
    EXPECT_STREQ(logLastError, "BAD-BAD-WRITE 10, 20");
    EXPECT_STREQ(playerName, "New");
    EXPECT_EQ(fileBytes("Quorb.rec"), old);
    // The window start still plays as the one chosen: the older copy names someone else, whose
    // progress the new player must neither see nor overwrite.
    loadPlayer();
    EXPECT_STREQ(playerName, "New");
    EXPECT_EQ(puzzleState.unlockedCount, 1);
    ASSERT_TRUE(writeLastPlayer("Old"));
    loadPlayer();
    EXPECT_STREQ(playerName, "Old");
}

TEST_F(PlayerFilesTest, FailedProfileWriteKeepsTheOldFileWhole) {
    std::vector<unsigned char> old = writeAnnasProfile();
    // This makes the new image differ from the old one; with equal contents the comparison after a
    // failed save would prove nothing.
    puzzleState.unlockedCount = 12;

    // A file size limit cuts the write short inside block 1 or block 2.
    struct Limit {
        rlim_t bytes;
        const char* message;
    };
    // The profile is written as blocks of 376 and 180 bytes. A limit of 100 stops the first after
    // 100 bytes; a limit of 400 lets it through and leaves 400 - 376 = 24 bytes for the second.
    const Limit limits[] = {{100, "BAD-BAD-WRITE 100, 376"}, {400, "BAD-BAD-WRITE 24, 180"}};
    // Passing the limit raises SIGXFSZ, which by default ends the process. With the signal ignored
    // the write returns an error that savePlayer can report.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.message);
        rlimit cut = saved;
        cut.rlim_cur = limit.bytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
        bool written = savePlayer("");
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_FALSE(written);
        EXPECT_STREQ(logLastError, limit.message);
        EXPECT_EQ(fileBytes("Anna.ply"), old);
        EXPECT_EQ(folderNames(), (std::set<std::string>{"Anna.ply", "Quorb.rec"}))
            << "no temporary file is left";
    }
    std::signal(SIGXFSZ, previousHandler);

    // Once the way is clear the save goes through.
    ASSERT_TRUE(savePlayer(""));
    EXPECT_EQ(wordAt(fileBytes("Anna.ply"), 20), 12);
}

TEST_F(PlayerFilesTest, ADirectoryAtTheProfileNameIsLeftAlone) {
    enterAs("Anna");
    fs::create_directory("Anna.ply");
    EXPECT_FALSE(savePlayer(""));
    // No byte counts follow the message here, unlike that of a write cut short.
    EXPECT_STREQ(logLastError, "BAD-BAD-WRITE");
    EXPECT_TRUE(fs::is_directory("Anna.ply"));
    EXPECT_FALSE(fs::exists("Anna.ply.tmp"));
}

TEST_F(PlayerFilesTest, NothingAtTheOldTemporaryNameStopsASave) {
    // Each write takes a temporary name of its own, so whatever stands at the fixed name older
    // versions used (a folder, a link, a file) neither blocks it nor is touched by it.
    const fs::path outside = holder / "outside.txt";
    writeBytes(outside, {'k', 'e', 'e', 'p'});
    enterAs("Anna");
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        // The round before may have left a folder or a link. remove_all deletes a link itself and
        // not its target, so the file outside survives.
        fs::remove_all("Anna.ply.tmp");
        if (kind == 0) fs::create_directory("Anna.ply.tmp");
        if (kind == 1) fs::create_symlink(outside, "Anna.ply.tmp");
        if (kind == 2) writeBytes("Anna.ply.tmp", {1, 2, 3});
        // A different count each round shows that this save, and not an earlier one, reached the
        // profile.
        puzzleState.clickCount = 10 + kind;
        ASSERT_TRUE(savePlayer(""));
        EXPECT_EQ(wordAt(fileBytes("Anna.ply"), 24), 10 + kind);
        // symlink_status looks at the entry itself, where a plain exists would follow the link to
        // its target.
        EXPECT_TRUE(fs::exists(fs::symlink_status("Anna.ply.tmp")));
        EXPECT_EQ(fileBytes(outside), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
    }
}

TEST_F(PlayerFilesTest, ASaveKeepsTheModeOfTheFileItReplaces) {
    enterAs("Anna");
    ASSERT_TRUE(savePlayer(""));
    EXPECT_EQ(fs::status("Anna.ply").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << "a new profile is the player's alone";
    const fs::perms modes[] = {fs::perms::owner_read | fs::perms::owner_write,
                               fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read,
                               fs::perms::owner_read | fs::perms::owner_write |
                                   fs::perms::group_read | fs::perms::others_read};
    for (fs::perms mode : modes) {
        // A save puts a new file in place of the old one, and a new profile is open to its owner
        // only. The two wider modes therefore survive only if the save carries them over.
        fs::permissions("Anna.ply", mode);
        ASSERT_TRUE(savePlayer(""));
        EXPECT_EQ(fs::status("Anna.ply").permissions() & fs::perms::all, mode);
    }
}

TEST_F(PlayerFilesTest, WritesNeverFollowALink) {
    enterAs("Anna");
    const fs::path outside = holder / "outside.txt";
    const char* links[] = {"Anna.ply", "Anna.ply.tmp"};
    for (const char* link : links) {
        SCOPED_TRACE(link);
        // fs::remove takes away the link or file of the round before without touching what a link
        // points to.
        fs::remove("Anna.ply");
        fs::remove("Anna.ply.tmp");
        writeBytes(outside, {'k', 'e', 'e', 'p'});
        fs::create_symlink(outside, link);
        ASSERT_TRUE(savePlayer(""));
        EXPECT_EQ(fileBytes(outside), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
        // A link at the profile's name is replaced by a regular file holding the whole profile,
        // and its target stays as it was.
        EXPECT_FALSE(fs::is_symlink("Anna.ply"));
        EXPECT_EQ(fileBytes("Anna.ply").size(), 556u);
    }
}

TEST_F(PlayerFilesTest, HostileNamesNeverReachAFile) {
    // The list covers path separators, dot names, control characters, characters that Windows
    // forbids, and its device names in mixed case, with an extension or with a trailing space.
    const char* names[] = {
        "../evil", "..",      ".",        "",     "a/b",   "/tmp/evil", "a\\b",    "C:evil",
        "tab\tx",  "line\nx", "del\x7fx", "a*b",  "why?",  "\"q\"",     "<x>",     "a|b",
        "NUL",     "con",     "Com1",     "lpt9", "aux.x", "PRN ",      ".hidden", "a..b",
    };
    for (const char* name : names) {
        SCOPED_TRACE(testing::Message() << "name [" << name << "]");
        EXPECT_FALSE(playerNameUsable(name));
        // An unusable name is still recorded and played under; only the profile file is denied to
        // it.
        enterAs(name);
        EXPECT_STREQ(playerName, name);
        EXPECT_EQ(puzzleState.unlockedCount, 1) << "starts as a new player";
        puzzleState.unlockedCount = 3;
        // Every round expects the same message, so the one left by the round before is cleared
        // first.
        logLastError[0] = 0;
        EXPECT_FALSE(savePlayer(""));
        EXPECT_STREQ(logLastError, "BAD-BAD-WRITE");
        EXPECT_EQ(workEntries(), std::vector<std::string>{"Quorb.rec"});
        std::vector<std::string> beside;
        // A name such as ../evil would land one level up, so the parent folder must still hold
        // nothing but the work folder.
        for (const auto& entry : fs::directory_iterator(holder))
            beside.push_back(entry.path().filename().string());
        EXPECT_EQ(beside, std::vector<std::string>{"work"});
    }
    EXPECT_FALSE(playerNameUsable("ABCDEFGHIJKLMNOPQRST")) << "20 characters do not fit";
    EXPECT_FALSE(playerNameUsable(nullptr));
}

TEST_F(PlayerFilesTest, OrdinaryNamesGetTheirOwnProfile) {
    // The names are the game's Latin-1; on disk a letter beyond ASCII is UTF-8, as file managers
    // show it.
    struct Case {
        const char* name;
        // Null skips the look at the name on disk; the reload below is checked in any case.
        const char* file;
    };
    // Latin-1 EB becomes the two UTF-8 bytes C3 AB. The name of nineteen E9 letters needs 38 bytes
    // on disk and must still pass, as the length limit counts the game's characters. Console only
    // begins like the device name con and is allowed.
    const Case cases[] = {
        {"Anna", "Anna.ply"},
        {"A B", "A B.ply"},
        {"Zo\xeb", "Zo\xc3\xab.ply"},
        {"\xc6sa \xff\xa0", "\xc3\x86sa \xc3\xbf\xc2\xa0.ply"},
        {"Anna-2 (x)", "Anna-2 (x).ply"},
        {"x.y", "x.y.ply"},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRS.ply"},
        {"\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9", nullptr},
        {"Console", "Console.ply"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(playerNameUsable(c.name));
        enterAs(c.name);
        puzzleState.clickCount = 21;
        ASSERT_TRUE(savePlayer(""));
        if (c.file) {
#ifdef _WIN32
            // Windows names the file in its own code page, whose letters are the game's Latin-1.
            EXPECT_EQ(fileBytes(std::string(c.name) + ".ply").size(), 556u);
#else
            EXPECT_EQ(fileBytes(c.file).size(), 556u);
#endif
        }
        // Clearing the count means that the 21 can only come from the player's own file.
        puzzleState.clickCount = 0;
        loadPlayer();
        EXPECT_EQ(puzzleState.clickCount, 21);
    }
}

TEST_F(PlayerFilesTest, AProfileNamedInLatin1ByAnEarlierVersionPlaysOn) {
    enterAs("Zo\xeb");
    puzzleState.clickCount = 8;
    ASSERT_TRUE(savePlayer(""));
    fs::rename("Zo\xc3\xab.ply", "Zo\xeb.ply");
    puzzleState.clickCount = 0;
    // Only the Latin-1 file name exists now, so the load has to try it when there is no UTF-8 one.
    loadPlayer();
    EXPECT_EQ(puzzleState.clickCount, 8);
}

TEST_F(PlayerFilesTest, SaveToAGivenPathWritesTheSameBytes) {
    enterAs("Anna");
    std::vector<unsigned char> image = profileImage();
    ASSERT_TRUE(savePlayer("Demo.mov"));
    EXPECT_EQ(fileBytes("Demo.mov"), image);
    // A leading dot is accepted in a given path, although playerNameUsable refuses it in a
    // player's name.
    ASSERT_TRUE(savePlayer(".mov")) << "an empty movie name";
    EXPECT_EQ(fileBytes(".mov"), image);
    // A path that names another folder is refused, whether it leads up or down.
    EXPECT_FALSE(savePlayer("../Demo.mov"));
    EXPECT_FALSE(savePlayer("sub/Demo.mov"));
    EXPECT_FALSE(fs::exists(holder / "Demo.mov"));
}

TEST_F(PlayerFilesTest, EveryFileCallThatCanChangeTheFolderCountsAChange) {
    // quorb-script lists the folder mid-wait only when this count has moved, so a call that can
    // change a file must count, failing or not, and one that only looks must not.
    writeBytes("Old.ply", {1, 2, 3});
    fs::create_directory("Folder.ply");
    unsigned char bytes[8] = {};
    const FileBlock block{bytes, sizeof bytes};
    const char* suffixes[] = {".ply"};
    struct Call {
        const char* what;
        std::function<void()> call;
        bool changes;
    };
    // The order matters, because calls use files left by earlier ones: Fresh.png is created,
    // refused a second time, renamed to Moved.png, removed, and then missing for the second
    // remove. The read and size calls need the New.ply of the first entry.
    const std::vector<Call> calls = {
        {"replace", [&] { replaceGameFile("New.ply", &block, 1); }, true},
        {"replace a folder", [&] { replaceGameFile("Folder.ply", &block, 1); }, true},
        {"open for writing", [] { std::fclose(openGameFileForWriting("Old.ply")); }, true},
        {"create", [] { std::fclose(createNewFile("Fresh.png")); }, true},
        {"create over a file", [] { EXPECT_EQ(createNewFile("Fresh.png"), nullptr); }, true},
        {"rename", [] { renamePlainFile("Fresh.png", "Moved.png"); }, true},
        {"remove", [] { removePlainFile("Moved.png"); }, true},
        {"remove nothing", [] { removePlainFile("Moved.png"); }, true},
        {"sweep nothing", [&] { sweepLeftoverTemporaries(suffixes, 1); }, false},
        {"sweep",
         [&] {
             // The empty sweep has to come before this one, while no file with a temporary name is
             // there to be found.
             writeBytes("Anna.ply.tmp-abc123", {});
             sweepLeftoverTemporaries(suffixes, 1);
         },
         true},
        {"save", [] { savePlayer("Anna.ply"); }, true},
        {"read", [&] { readGameFile("New.ply", bytes, sizeof bytes); }, false},
        {"size", [] { plainFileSize("New.ply"); }, false},
        {"list",
         [] {
             std::vector<std::string> names;
             listFolder(names);
         },
         false},
        {"last player", [] { writeLastPlayer("Nobody"); }, true},
        {"load a new player", [] { loadPlayer(); }, false},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        std::uint64_t before = gameFileChanges();
        c.call();
        // Only whether the count moved is checked, not by how much, so a call may count more than
        // once.
        EXPECT_EQ(gameFileChanges() != before, c.changes);
    }
}

} // namespace
