// Player files and movie headers name puzzles by the rows' saved places, so a file saved before a
// puzzle was added still names the same puzzles after it; and the table keeps the order the game
// relies on: the Final Exam last. The tests hold for whatever the table holds today.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/puzzles.h"
#include "engine/texts.h"
#include "tests/engine/engine_fixture.h"

namespace {

using Rows = std::vector<Puzzle>;

Rows todaysRows() {
    return Rows(Puzzles, Puzzles + PUZZLE_COUNT);
}

// The table with one more puzzle, added as a maintainer adds one: just above the Final Exam,
// saved at the next free place.
Rows withAnAddedPuzzle(const Rows& rows) {
    Rows more = rows;
    Puzzle added = rows[0];
    added.key = "SXX";
    added.group = PuzzleGroup::Laboratory;
    added.savedAs = static_cast<int>(rows.size());
    more.insert(more.end() - 1, added);
    return more;
}

int indexOfKey(const Rows& rows, const std::string& key) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (key == rows[i].key) return static_cast<int>(i);
    return -1;
}

int count(const Rows& rows) {
    return static_cast<int>(rows.size());
}

TEST_F(EngineTest, TheTableKeepsItsOrderAndItsSavedPlaces) {
    const int last = PUZZLE_COUNT - 1;
    EXPECT_EQ(finalExamIndex(), last);
    EXPECT_TRUE(isFinalExam(last));
    std::set<int> places;
    for (int i = 0; i < PUZZLE_COUNT; ++i) {
        const Puzzle& row = Puzzles[i];
        EXPECT_EQ(isFinalExam(i), i == last) << "the Final Exam is the last row, and the only one";
        if (i > 0) {
            EXPECT_GE(row.group, Puzzles[i - 1].group) << "groups in menu order: " << i;
        }
        // A row's key names its saved place, so a block of texts and a file agree on it.
        char key[16];
        std::snprintf(key, sizeof key, "S%02d", row.savedAs + 1);
        EXPECT_STREQ(row.key, key) << i;
        EXPECT_EQ(puzzleIndexOf(row.key), i);
        places.insert(row.savedAs);
    }
    // The places are 0.. one less than the count, each once: every solved flag has one owner.
    ASSERT_EQ(places.size(), static_cast<std::size_t>(PUZZLE_COUNT));
    EXPECT_EQ(*places.begin(), 0);
    EXPECT_EQ(*places.rbegin(), last);
    EXPECT_FALSE(isFinalExam(-1) || isFinalExam(PUZZLE_COUNT));
    EXPECT_EQ(puzzleIndexOf("nothing"), -1);
}

TEST_F(EngineTest, RowsSavedWhereTheyPlayChangeNoValue) {
    // As every table did before any puzzle was added: the file is what it always was.
    Rows rows = todaysRows();
    for (int i = 0; i < count(rows); ++i)
        rows[static_cast<std::size_t>(i)].savedAs = i;
    PuzzleState state{};
    for (int i = 0; i < SOLVED_FLAGS; ++i)
        state.solved[i] = i % 3 == 0 ? 1 : 0;
    for (int index : {0, 8, count(rows) - 1, count(rows), -4}) {
        for (int open : {1, 9, count(rows), count(rows) + 1, 0x01020304, -1}) {
            state.puzzleIndex = index;
            state.unlockedCount = open;
            PuzzleState saved = state;
            toSavedPlaces(saved, rows);
            EXPECT_EQ(std::memcmp(&saved, &state, sizeof state), 0) << index << " " << open;
            toPlayOrder(saved, rows);
            EXPECT_EQ(std::memcmp(&saved, &state, sizeof state), 0) << index << " " << open;
        }
    }
}

TEST_F(EngineTest, AFileKeepsItsPuzzlesWhenOneIsAdded) {
    // A file saved with today's table, loaded by a game with one more puzzle.
    const Rows before = todaysRows();
    const Rows after = withAnAddedPuzzle(before);
    const int finalBefore = finalExamIndex();
    const int finalAfter = indexOfKey(after, Puzzles[finalBefore].key);
    const int added = indexOfKey(after, "SXX");
    ASSERT_EQ(finalAfter, count(after) - 1);

    struct Case {
        const char* what;
        int puzzleIndex, unlockedCount; // in today's order of play
        bool finalExamSolved;
    };
    const Case cases[] = {
        {"at the Final Exam, solved", finalBefore, PUZZLE_COUNT, true},
        {"at the Final Exam, 30 clicks on it", finalBefore, PUZZLE_COUNT + 1, false},
        {"past the Final Exam, round again", 1, PUZZLE_COUNT + 1, true},
        {"in the laboratory", 6, 7, false},
        {"the puzzle before the Final Exam open", finalBefore - 1, finalBefore, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleState played{};
        played.puzzleIndex = c.puzzleIndex;
        played.unlockedCount = c.unlockedCount;
        for (int i = 0; i < 6; ++i)
            played.solved[i] = 1;
        played.solved[finalBefore] = c.finalExamSolved ? 1 : 0;
        PuzzleState file = played;
        toSavedPlaces(file, before);

        PuzzleState loaded = file;
        toPlayOrder(loaded, after);
        // The same puzzle, by its key.
        EXPECT_STREQ(after[static_cast<std::size_t>(loaded.puzzleIndex)].key,
                     before[static_cast<std::size_t>(c.puzzleIndex)].key);
        if (c.puzzleIndex == finalBefore) {
            EXPECT_EQ(loaded.puzzleIndex, finalAfter);
        }
        // The same solved puzzles; the new one is not among them.
        for (int i = 0; i < PUZZLE_COUNT; ++i) {
            int now = indexOfKey(after, before[static_cast<std::size_t>(i)].key);
            EXPECT_EQ(loaded.solved[now], played.solved[i])
                << before[static_cast<std::size_t>(i)].key;
        }
        EXPECT_EQ(loaded.solved[added], 0);
        // Every puzzle that was open still is, and the new one opens with the Final Exam. (Only a
        // file whose first places were not all open gets more: saving opens them.)
        int furthest = 0;
        for (int i = 0; i < std::min(c.unlockedCount, PUZZLE_COUNT); ++i)
            furthest =
                std::max(furthest, indexOfKey(after, before[static_cast<std::size_t>(i)].key));
        EXPECT_GE(loaded.unlockedCount, furthest + 1);
        if (file.unlockedCount == c.unlockedCount) {
            EXPECT_EQ(loaded.unlockedCount, furthest + 1);
        }
        EXPECT_EQ(loaded.unlockedCount > added, file.unlockedCount > Puzzles[finalBefore].savedAs);

        // Saved again, the file names the same puzzles in the same places.
        PuzzleState again = loaded;
        toSavedPlaces(again, after);
        EXPECT_EQ(again.puzzleIndex, file.puzzleIndex);
        EXPECT_EQ(std::memcmp(again.solved, file.solved, sizeof file.solved), 0);
    }
}

TEST_F(EngineTest, SavingAndLoadingNeverClosesAnOpenPuzzle) {
    for (const Rows& rows : {todaysRows(), withAnAddedPuzzle(todaysRows())}) {
        for (int open = 1; open <= count(rows) + 1; ++open) {
            PuzzleState state{};
            state.unlockedCount = open;
            toSavedPlaces(state, rows);
            toPlayOrder(state, rows);
            EXPECT_GE(state.unlockedCount, open) << count(rows) << " rows";
            EXPECT_LE(state.unlockedCount, count(rows) + 1) << count(rows) << " rows";
        }
    }
}

TEST_F(EngineTest, EveryPuzzleFindsItsTitleLineBeforeTheEnd) {
    int end = PUZZLE_TEXT_LINES - 1;
    ASSERT_STREQ(PuzzleTextTable[end], "END");
    for (int i = 0; i < PUZZLE_COUNT; ++i) {
        int line = puzzleTextLine(i);
        ASSERT_GT(line, 0) << i;
        EXPECT_LT(line, end) << i;
        EXPECT_STREQ(PuzzleTextTable[line - 1], Puzzles[i].key) << i;
    }
    // The look-up is pure: it leaves the play state as it found it.
    puzzleState.puzzleIndex = 3;
    puzzleState.textIndex = 17;
    EXPECT_EQ(puzzleTextLine(finalExamIndex()), puzzleTextLine(PUZZLE_COUNT - 1));
    EXPECT_EQ(puzzleState.puzzleIndex, 3);
    EXPECT_EQ(puzzleState.textIndex, 17);
}

} // namespace
