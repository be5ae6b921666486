// Player files and movie headers name puzzles by the rows' saved places, so a file saved before a
// puzzle was added still names the same puzzles after it; and the table keeps the order the game
// relies on: the Final Exam last.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "engine/puzzles.h"
#include "engine/texts.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Today's table with one more puzzle played just before the Final Exam and saved after it.
std::vector<Puzzle> withAnAddedPuzzle() {
    std::vector<Puzzle> rows(Puzzles, Puzzles + PUZZLE_COUNT);
    Puzzle added = rows[0];
    added.key = "SXX";
    added.group = PuzzleGroup::Laboratory;
    added.savedAs = PUZZLE_COUNT;
    rows.insert(rows.end() - 1, added);
    return rows;
}

int indexOfKey(const std::vector<Puzzle>& rows, const char* key) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (std::strcmp(rows[i].key, key) == 0) return static_cast<int>(i);
    return -1;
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

TEST_F(EngineTest, TodaysTableSavesEveryPuzzleWhereItPlays) {
    // Every value, plausible or not, passes unchanged: the file is what it always was.
    PuzzleState state{};
    for (int i = 0; i < SOLVED_FLAGS; ++i)
        state.solved[i] = i % 3 == 0 ? 1 : 0;
    for (int index : {0, 8, finalExamIndex(), PUZZLE_COUNT, -4}) {
        for (int open : {1, 9, PUZZLE_COUNT, PUZZLE_COUNT + 1, 0x01020304, -1}) {
            state.puzzleIndex = index;
            state.unlockedCount = open;
            PuzzleState saved = state;
            toSavedPlaces(saved, Puzzles);
            EXPECT_EQ(std::memcmp(&saved, &state, sizeof state), 0) << index << " " << open;
            toPlayOrder(saved, Puzzles);
            EXPECT_EQ(std::memcmp(&saved, &state, sizeof state), 0) << index << " " << open;
        }
    }
}

TEST_F(EngineTest, AFileSavedTodayKeepsItsPuzzlesWhenOneIsAdded) {
    const std::vector<Puzzle> rows = withAnAddedPuzzle();
    const int count = static_cast<int>(rows.size());
    const int finalExam = indexOfKey(rows, Puzzles[finalExamIndex()].key);
    const int added = indexOfKey(rows, "SXX");
    ASSERT_EQ(finalExam, count - 1);
    ASSERT_EQ(added, count - 2);

    struct Case {
        const char* what;
        int puzzleIndex, unlockedCount; // as saved today
        bool finalExamSolved;
        int playedIndex, openAfter; // in the order of play with the puzzle added
    };
    const int today = PUZZLE_COUNT;
    const Case cases[] = {
        {"at the Final Exam, solved", today - 1, today, true, finalExam, count},
        {"at the Final Exam, 30 clicks on it", today - 1, today + 1, false, finalExam, count},
        {"past the Final Exam, round again", 1, today + 1, true, 1, count},
        {"in the laboratory", 6, 7, false, 6, 7},
        {"the last laboratory puzzle open", today - 2, today - 1, false, today - 2, today - 1},
    };
    for (const Case& c : cases) {
        PuzzleState file{};
        file.puzzleIndex = c.puzzleIndex;
        file.unlockedCount = c.unlockedCount;
        for (int i = 0; i < 6; ++i)
            file.solved[i] = 1;
        file.solved[today - 1] = c.finalExamSolved ? 1 : 0;
        PuzzleState state = file;
        toPlayOrder(state, rows);
        EXPECT_EQ(state.puzzleIndex, c.playedIndex) << c.what;
        EXPECT_EQ(state.unlockedCount, c.openAfter) << c.what;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(state.solved[i], 1) << c.what << ": puzzle " << i;
        EXPECT_EQ(state.solved[finalExam], c.finalExamSolved ? 1 : 0) << c.what;
        EXPECT_EQ(state.solved[added], 0) << c.what << ": the new puzzle is not solved";

        // Saved again, the file names the same puzzles in the same places; a count that had to
        // open the new puzzle opens every saved place.
        PuzzleState again = state;
        toSavedPlaces(again, rows);
        EXPECT_EQ(again.puzzleIndex, file.puzzleIndex) << c.what;
        EXPECT_EQ(std::memcmp(again.solved, file.solved, sizeof file.solved), 0) << c.what;
        EXPECT_EQ(again.unlockedCount, std::max(file.unlockedCount, c.openAfter)) << c.what;
    }
}

TEST_F(EngineTest, SavingAndLoadingNeverClosesAnOpenPuzzle) {
    const std::vector<Puzzle> rows = withAnAddedPuzzle();
    const int count = static_cast<int>(rows.size());
    for (int open = 1; open <= count + 1; ++open) {
        PuzzleState state{};
        state.unlockedCount = open;
        toSavedPlaces(state, rows);
        toPlayOrder(state, rows);
        EXPECT_GE(state.unlockedCount, open);
        // Only the puzzle added before the Final Exam can open the Final Exam with it.
        EXPECT_LE(state.unlockedCount, open == count - 1 ? count : open);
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
