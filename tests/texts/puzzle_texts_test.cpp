// The puzzle texts: every puzzle finds its block, and a wild index finds none.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "engine/constants.h"
#include "engine/puzzles.h"
#include "engine/state.h"
#include "engine/texts.h"

namespace {

using Lines = std::vector<std::string>;

// One puzzle's block, cut out of the table the way the clue dialog walks it.
struct Block {
  // The short line that opens the block, such as "S01".
  std::string key;
  std::string title;
  // The lines between the title and the first "H-" or "C".
  Lines intro;
  // One group for each "H-" line, in table order; empty when the block has no hints.
  std::vector<Lines> hints;
  // The lines after "C", up to the next key or "END".
  Lines commentary;
};

// The delimiters "S01", "H-", "C" and "END" have at most three characters. A blank line meant to
// be shown has four spaces, so it counts as text.
bool isShort(const std::string &line) { return line.size() <= 3; }

// Reads lines from `at` until a short line; leaves `at` on that short line.
Lines readGroup(int &at) {
  // The group is empty when `at` already stands on a short line. At the end of the table `at` is
  // left equal to PUZZLE_TEXT_LINES, so callers must test it before they read again.
  Lines group;
  while (at < PUZZLE_TEXT_LINES && !isShort(PuzzleTextTable[at])) {
    group.emplace_back(PuzzleTextTable[at]);
    ++at;
  }
  return group;
}

// Cuts the table into blocks; stops at "END" or at anything out of shape, which
// the shape test then reports as a missing or wrong block.
std::vector<Block> readBlocks(std::string &problem) {
  // Each pass takes a key, a title, an intro, any hint groups and a commentary. S01 has one intro
  // line, no hints and five commentary lines: its key is at 0, title at 1, intro at 2, "C" at 3
  // and commentary at 4 to 8, which leaves `at` on the next key at 9.
  std::vector<Block> blocks;
  int at = 0;
  while (at < PUZZLE_TEXT_LINES &&
         std::strcmp(PuzzleTextTable[at], "END") != 0) {
    Block b;
    b.key = PuzzleTextTable[at++];
    // A key on the very last line has no title after it, and reading one would run past the table.
    if (at >= PUZZLE_TEXT_LINES) {
      problem = "table ends after key " + b.key;
      return blocks;
    }
    b.title = PuzzleTextTable[at++];
    b.intro = readGroup(at);
    while (at < PUZZLE_TEXT_LINES && std::string(PuzzleTextTable[at]) == "H-") {
      ++at;
      b.hints.push_back(readGroup(at));
    }
    // The bounds test comes first so that the table is not read past its end. The unfinished block
    // is still handed back, so the caller can see how far the walk came.
    if (at >= PUZZLE_TEXT_LINES || std::string(PuzzleTextTable[at]) != "C") {
      problem = "block " + b.key + " has no C where its hints end (line " +
                std::to_string(at) + ")";
      blocks.push_back(b);
      return blocks;
    }
    ++at;
    b.commentary = readGroup(at);
    blocks.push_back(b);
  }
  // If the walk never meets "END", `at` equals PUZZLE_TEXT_LINES, and that is reported here as
  // well.
  if (at != PUZZLE_TEXT_LINES - 1) {
    problem =
        "END is at line " + std::to_string(at) + ", not the table's last line";
  }
  return blocks;
}

// What one block should look like: exact key and title, but only the number of lines in each part.
// FixedLinesStandInPlace checks some of the wording itself.
struct Shape {
  const char *key;
  // Compared letter for letter, so a change of spelling in the table must be made here too.
  const char *title;
  size_t intro;
  // Lines in each hint group, in order. {3, 1} means two groups, of three lines and one line; {}
  // means none.
  std::vector<size_t> hints;
  size_t commentary;
};

// The rows must stay in table order, because BlocksHaveTheirShape pairs them with the blocks by
// position. The list is built on the first call and shared after that.
const std::vector<Shape> &shapes() {
  static const std::vector<Shape> table = {
      {"S01", "Go Ahead Make Me Red", 1, {}, 5},
      {"S02", "Now Go Ahead and Make Me Red", 1, {1}, 6},
      {"S03", "Order in the Court", 1, {1, 1, 1}, 3},
      {"S04", "I before E except after C", 1, {3, 3}, 4},
      {"S05", "Tale of the Two Tailed Mouse", 2, {3, 3, 2, 2}, 3},
      {"S06", "Flip-Flopping My Life Away", 1, {1}, 4},
      {"S07", "Chromo 1 - Once Upon a Time", 2, {}, 4},
      {"S08", "Chromo 2 - A Bicycle Buitl for Two", 3, {}, 1},
      {"S09", "I'm just a Happy Guy", 1, {3, 1}, 3},
      {"S10", "Happy and Efficient Guy", 1, {1, 1, 3, 3}, 5},
      {"S11", "Chromo 3 - Your very first Tricylce.", 1, {3}, 1},
      {"S12", "Chromo 4 - Who broke the lamp?", 1, {1, 2}, 2},
      {"S13", "Backwards Logic", 2, {1, 1, 1}, 2},
      {"S14", "An Old Classic", 1, {4}, 1},
      {"S15", "Chromo 5 - Out of Sync", 1, {1, 3}, 2},
      {"S16", "Chromo 6 - Out of Touch", 1, {}, 1},
      {"S17", "Four Leaf Clover", 1, {4}, 4},
      {"S18", "Another Four Leaf Clover", 1, {}, 3},
      {"S19", "Chromo 7 - Color Spelling", 1, {4}, 2},
      {"S20", "A Little Reverse Zen", 1, {4}, 5},
      {"S21", "Every Now and Zen", 3, {4, 4}, 4},
      {"S22", "Quillan's Zen Garden", 5, {4, 4}, 1},
  };
  return table;
}

// A problem in the table fails the running test but does not stop it; the blocks read so far are
// still returned.
std::vector<Block> blocks() {
  std::string problem;
  std::vector<Block> b = readBlocks(problem);
  EXPECT_EQ(problem, "");
  return b;
}

// The pointer leads into `all`, so the caller's vector must outlive it and stay unchanged. A
// missing key records a failure and gives null, which the caller has to test.
const Block *blockFor(const std::vector<Block> &all, const char *key) {
  for (const Block &b : all) {
    if (b.key == key) {
      return &b;
    }
  }
  ADD_FAILURE() << "no block " << key;
  return nullptr;
}

TEST(PuzzleTextTable, BlocksHaveTheirShape) {
  const std::vector<Block> all = blocks();
  // The loop indexes both lists with the same number, so unequal sizes must end the test here.
  ASSERT_EQ(all.size(), shapes().size());
  for (size_t i = 0; i < all.size(); ++i) {
    const Block &b = all[i];
    const Shape &s = shapes()[i];
    SCOPED_TRACE(s.key);
    EXPECT_EQ(b.key, s.key);
    EXPECT_EQ(b.title, s.title);
    EXPECT_EQ(b.intro.size(), s.intro);
    // Comparing the whole list of sizes checks the number of groups and the length of each at
    // once.
    std::vector<size_t> hintSizes;
    for (const Lines &g : b.hints) {
      hintSizes.push_back(g.size());
    }
    EXPECT_EQ(hintSizes, s.hints);
    EXPECT_EQ(b.commentary.size(), s.commentary);
  }
  EXPECT_STREQ(PuzzleTextTable[PUZZLE_TEXT_LINES - 1], "END");
}

// Short lines only delimit; everything else is shown and must read well in the
// narrow list box.
TEST(PuzzleTextTable, LinesFitTheClueDialog) {
  int keys = 0;
  for (int i = 0; i < PUZZLE_TEXT_LINES; ++i) {
    // This must stop the test, since a std::string cannot be made from a null pointer.
    ASSERT_NE(PuzzleTextTable[i], nullptr) << i;
    const std::string line = PuzzleTextTable[i];
    SCOPED_TRACE(std::to_string(i) + ": '" + line + "'");
    if (isShort(line)) {
      const bool key = line.size() == 3 && line[0] == 'S' && line != "END";
      keys += key ? 1 : 0;
      EXPECT_TRUE(key || line == "H-" || line == "C" || line == "END");
      continue;
    }
    EXPECT_LE(line.size(), 40u);
    // A line of spaces only must be exactly four long: with three or fewer, readGroup would take
    // it for a delimiter and cut the group short.
    if (line.find_first_not_of(' ') == std::string::npos) {
      EXPECT_EQ(line, "    ") << "a blank line is four spaces";
    } else {
      EXPECT_NE(line.front(), ' ');
      EXPECT_NE(line.back(), ' ');
    }
  }
  // Counts the keys without readBlocks, so a missing or extra block shows even if the walk goes
  // wrong.
  EXPECT_EQ(keys, PUZZLE_COUNT);
}

struct Verbatim {
  const char *key;
  // 'i' intro, 'h' hint group `group`, 'c' commentary.
  char part;
  // Read only for part 'h'; the other rows leave it at 0.
  size_t group;
  size_t from; // first line of the part these stand at
  Lines lines;
};

// The closing hint group that several puzzles share, word for word.
const Lines MORE_ON_THE_WEB = {"No more hints............", "    ",
                               "Check Web Site for more clues",
                               "if you're really, really stuck."};

TEST(PuzzleTextTable, FixedLinesStandInPlace) {
  // clang-format off
    const std::vector<Verbatim> cases = {
        {"S01", 'c', 0, 1, {"It's the GOAL of all puzzles to get",
                            "to this state.  All tiles RED and",
                            "tiles are in the order they're in now,"}},
        {"S05", 'h', 2, 0, {"Your mouse also has two tails",
                            "or two buttons at least."}},
        {"S05", 'c', 0, 0, {"So now you know that you can both",
                            "LEFT click and RIGHT click when you",
                            "need to try something different"}},
        {"S07", 'c', 0, 0, {"Excellent - You've come a long way.",
                            "    ",
                            "All Chromo puzzles look alike but each",
                            "puzzle comes with it's own rules."}},
        {"S09", 'h', 1, 0, {"Everyone swaps with Happy Guy."}},
        {"S09", 'c', 0, 0, {"Ok, I admit....it was easier than",
                            "it first looked.  But can you do it",
                            "with less than 18 clicks"}},
        {"S10", 'i', 0, 0, {"Eighteen Clicks and Counting for you"}},
        {"S10", 'h', 3, 0, {"Sometimes, it's possible to solve this",
                            "with only 11 clicks, sometimes you need",
                            "a few more based on a little random luck"}},
        {"S11", 'h', 0, 0, {"What happens when you click on 3",
                            "different tiles in a cycle, over and",
                            "over and over again?"}},
        {"S12", 'h', 1, 0, {"Everyone but the one you click on",
                            "advances to the next color."}},
        {"S13", 'h', 2, 0, {"Is it easier to spell it out in reverse?"}},
        {"S15", 'h', 1, 0, {"Persistence is the key.....",
                            "    ",
                            "It's a little easier than it appears"}},
        {"S17", 'i', 0, 0, {"Round and Round it goes"}},
        {"S18", 'i', 0, 0, {"But only one leaf at a time"}},
        {"S21", 'h', 0, 0, {"No more hints............",
                            "    ",
                            "Make sure you've read The Big Help",
                            "Chapter 01 - if you're stuck here."}},
        {"S22", 'i', 0, 0, {"Ah....Grasshopper",
                            "We will use all your newly discovered",
                            "knowledge against you.  Nothing you can",
                            "do will help you solve this puzzle.",
                            "You have been warned."}},
        {"S22", 'h', 0, 0, {"Study the Puzzle. Meditate on the",
                            "colors and the answer will come to you.",
                            "Do not move in haste. Contemplate the",
                            "meaning of the Universe and your Naval."}},
        {"S14", 'h', 0, 0, MORE_ON_THE_WEB},
        {"S17", 'h', 0, 0, MORE_ON_THE_WEB},
        {"S19", 'h', 0, 0, MORE_ON_THE_WEB},
        {"S20", 'h', 0, 0, MORE_ON_THE_WEB},
        {"S21", 'h', 1, 0, MORE_ON_THE_WEB},
        {"S22", 'h', 1, 0, MORE_ON_THE_WEB},
    };
  // clang-format on
  const std::vector<Block> all = blocks();
  for (const Verbatim &v : cases) {
    SCOPED_TRACE(std::string(v.key) + " " + v.part + std::to_string(v.group));
    const Block *b = blockFor(all, v.key);
    // blockFor has already recorded the failure, so the remaining cases can still be checked.
    if (b == nullptr) {
      continue;
    }
    // For 'h' the pointer stays null until the group number has been checked against the hints the
    // block really has.
    const Lines *part = v.part == 'i'   ? &b->intro
                        : v.part == 'c' ? &b->commentary
                                        : nullptr;
    if (v.part == 'h') {
      ASSERT_LT(v.group, b->hints.size());
      part = &b->hints[v.group];
    }
    // Keeps the loop inside the part. For S01, from 1 plus three lines gives 4, within its five
    // commentary lines.
    ASSERT_LE(v.from + v.lines.size(), part->size());
    for (size_t k = 0; k < v.lines.size(); ++k) {
      EXPECT_EQ((*part)[v.from + k], v.lines[k]);
    }
  }
}

bool contains(const std::string &line, const std::string &what) {
  return line.find(what) != std::string::npos;
}

// The lines that quote the board's phrase must quote the board we actually
// ship.
TEST(PuzzleTextTable, PhraseLinesQuoteTheBoard) {
  // The expected quotes are cut from this constant, so changing the phrase without the texts, or
  // the texts without the phrase, fails the test.
  const std::string phrase = QUORB_PHRASE;
  const std::vector<Block> all = blocks();
  const Block *s01 = blockFor(all, "S01");
  const Block *s03 = blockFor(all, "S03");
  const Block *s04 = blockFor(all, "S04");
  const Block *s05 = blockFor(all, "S05");
  const Block *s10 = blockFor(all, "S10");
  // All five pointers are followed below, so one missing block ends the test here.
  ASSERT_TRUE(s01 && s03 && s04 && s05 && s10);

  const std::string &goal = s01->commentary.at(4);
  // Without this, a line shorter than the phrase would make the subtraction below wrap round to a
  // huge position.
  ASSERT_GE(goal.size(), phrase.size());
  // Only the end of the line has to be the phrase; other words may stand before it.
  EXPECT_EQ(goal.substr(goal.size() - phrase.size()), phrase);

  EXPECT_TRUE(contains(s03->hints.at(0).at(0), "phrase order"));
  EXPECT_TRUE(
      contains(s03->hints.at(1).at(0), "\"" + phrase.substr(0, 1) + "\""));
  EXPECT_TRUE(contains(s03->hints.at(2).at(0), phrase.substr(0, 6)));

  // The zero of the first word and the letter O of the second: the look-alikes.
  ASSERT_EQ(phrase[1], '0');
  ASSERT_EQ(phrase[5], 'O');
  // The hint's lines are joined with spaces, so a quote is found on whichever line it stands, even
  // if it breaks at a space between two lines.
  std::string riddle;
  for (const std::string &line : s04->hints.at(0)) {
    riddle += line + " ";
  }
  // Characters 0 to 3 hold the zero checked above, and characters 4 to 8 hold the letter O at
  // position 5.
  EXPECT_TRUE(contains(riddle, phrase.substr(0, 4)));
  EXPECT_TRUE(contains(riddle, phrase.substr(4, 5)));
  // The second riddle: the board's two R's and two P's.
  ASSERT_EQ(std::count(phrase.begin(), phrase.end(), 'R'), 2);
  ASSERT_EQ(std::count(phrase.begin(), phrase.end(), 'P'), 2);
  std::string twins;
  for (const std::string &line : s04->hints.at(1)) {
    twins += line + " ";
  }
  EXPECT_TRUE(contains(twins, "R's"));
  EXPECT_TRUE(contains(twins, "P's"));

  const Lines &last = s05->hints.back();
  EXPECT_TRUE(contains(last.at(0), "LEFT"));
  EXPECT_TRUE(contains(last.at(0), "\"" + phrase.substr(4, 1) + "\""));
  // The two lines are joined because the words may run over from the first to the second.
  EXPECT_TRUE(contains(last.at(0) + " " + last.at(1), "the green squares"));

  std::string warning;
  for (const std::string &line : s10->hints.at(2)) {
    warning += line + " ";
  }
  EXPECT_TRUE(contains(warning, "whole phrase"));
  EXPECT_TRUE(contains(warning, "too many clicks"));
}

// findPuzzleText works on the process-wide puzzleState, so the fixture saves it before each test
// and puts it back after, and no other test sees the planted indexes.
class FindPuzzleText : public ::testing::Test {
protected:
  void SetUp() override { saved = puzzleState; }
  void TearDown() override { puzzleState = saved; }
  int find(int index) {
    puzzleState.puzzleIndex = index;
    // Planted so that a findPuzzleText that leaves textIndex alone cannot pass for one that found
    // a title or gave 0.
    puzzleState.textIndex = 12345;
    findPuzzleText();
    return puzzleState.textIndex;
  }
  PuzzleState saved{};
};

TEST_F(FindPuzzleText, EveryPuzzleFindsItsTitle) {
  EXPECT_EQ(find(0), 1);
  EXPECT_STREQ(PuzzleTextTable[1], "Go Ahead Make Me Red");
  const int last = find(finalExamIndex());
  // Stops the test before `last - 1` could become a negative index.
  ASSERT_GT(last, 0);
  EXPECT_STREQ(PuzzleTextTable[last], "Quillan's Zen Garden");
  EXPECT_STREQ(PuzzleTextTable[last - 1], "S22");
  for (int i = 0; i < PUZZLE_COUNT; ++i) {
    const int at = find(i);
    ASSERT_GT(at, 0) << i;
    const Shape *shape = nullptr;
    // The shape is looked up by key, so the order of Puzzles need not match the order of the text
    // table.
    for (const Shape &s : shapes()) {
      if (std::strcmp(s.key, Puzzles[i].key) == 0) {
        shape = &s;
      }
    }
    ASSERT_NE(shape, nullptr) << i;
    EXPECT_STREQ(PuzzleTextTable[at], shape->title) << i;
    // The lookup may change textIndex, but must leave the chosen puzzle as it was.
    EXPECT_EQ(puzzleState.puzzleIndex, i);
  }
}

TEST_F(FindPuzzleText, IndexWithoutABlockGivesZero) {
  for (int index :
       {PUZZLE_COUNT, PUZZLE_COUNT + 1, 98, 999, -1, -2, INT_MAX, INT_MIN}) {
    EXPECT_EQ(find(index), 0) << index;
  }
}

} // namespace
