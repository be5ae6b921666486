// Fills a list box with the lines of a "MYFILE" text resource: 1 on success, 0 on failure.
//
// The texts are CR LF lines: a CR ends a line, an LF is skipped, and a last line without its CR
// is left out. A line longer than TEXT_LINE_LIMIT characters is cut there; the rest of it is
// dropped, not wrapped onto a line of its own.
//
// The texts never write how many puzzles there are: they name the count, and the loader fills
// it in from the puzzle table, so a puzzle added to the table is counted in the help too.
//   {PUZZLES}            all of them, in words: "twenty-two"
//   {TRAINING}           the Training puzzles, in words: "five"
//   {LABORATORY}         the Labratory puzzles, in words: "sixteen"
//   {LAST_TRAINING}      the number of the last Training puzzle, as the menu shows it: "05"
//   {LAST_LABORATORY}    the same for the Labratory: "16"
#pragma once

#include <string>
#include <string_view>

#include "platform/window.h"

constexpr int TEXT_LINE_LIMIT = 299;

int loadTextResource(WindowId dialog, int listBoxId, const char* name);

// The line with the counts above filled in; anything else in braces stays as it is.
std::string fillPuzzleCounts(std::string_view line);
// A count as a word, as the texts write it: "five", "sixteen", "twenty-two" (0..99).
std::string countInWords(int count);
