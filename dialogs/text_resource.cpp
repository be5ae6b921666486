// Loading a "MYFILE" text resource into a list box, a line an entry.
#include "dialogs/text_resource.h"

#include <cstdio>

#include "engine/puzzles.h"
#include "platform/dialog.h"
#include "platform/resources.h"

namespace {
int countOf(PuzzleGroup group) {
    int n = 0;
    for (const Puzzle& puzzle : Puzzles)
        n += puzzle.group == group ? 1 : 0;
    return n;
}

// The menu's number of a group's last puzzle, two digits as in "L: 16".
std::string lastNumber(PuzzleGroup group) {
    int last = -1;
    // The last match in table order wins, so a group's puzzles need not be adjacent. A group with
    // none keeps -1 and yields "00".
    for (int i = 0; i < PUZZLE_COUNT; ++i)
        if (Puzzles[i].group == group) last = i;
    char number[24];
    std::snprintf(number, sizeof number, "%02lld", last < 0 ? 0LL : puzzleNumber(last));
    return number;
}

// Names match exactly, case included. Every known name gives non-empty text, which lets
// fillPuzzleCounts read an empty result as an unknown name.
std::string countValue(std::string_view name) {
    if (name == "PUZZLES") return countInWords(PUZZLE_COUNT);
    if (name == "TRAINING") return countInWords(countOf(PuzzleGroup::Training));
    if (name == "LABORATORY") return countInWords(countOf(PuzzleGroup::Laboratory));
    if (name == "LAST_TRAINING") return lastNumber(PuzzleGroup::Training);
    if (name == "LAST_LABORATORY") return lastNumber(PuzzleGroup::Laboratory);
    return {};
}
} // namespace

// From 20 up the word is built from its digits: 42 takes tens[4] and units[2] for "forty-two",
// while 40 has no remainder and stays "forty". Counts outside 0..99 would overrun the tables, so
// they come back as digits.
std::string countInWords(int count) {
    static const char* const units[] = {"zero",    "one",     "two",       "three",    "four",
                                        "five",    "six",     "seven",     "eight",    "nine",
                                        "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                        "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
    static const char* const tens[] = {"",      "",      "twenty",  "thirty", "forty",
                                       "fifty", "sixty", "seventy", "eighty", "ninety"};
    if (count < 0 || count > 99) return std::to_string(count);
    if (count < 20) return units[count];
    std::string word = tens[count / 10];
    if (count % 10) word += std::string("-") + units[count % 10];
    return word;
}

std::string fillPuzzleCounts(std::string_view line) {
    std::string out;
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t open = line.find('{', at);
        // A missing opening brace is passed on as npos, so the one test below ends the loop for
        // either missing brace.
        std::size_t close = open == std::string_view::npos ? open : line.find('}', open);
        if (close == std::string_view::npos) break;
        std::string value = countValue(line.substr(open + 1, close - open - 1));
        out += line.substr(at, open - at);
        if (value.empty()) {
            // Not one of ours: the brace stays, and the search goes on after it.
            out += '{';
            // Stepping past the brace alone, not the whole group, still finds a name nested behind
            // it: in "{a{PUZZLES}" the name "a{PUZZLES" is unknown, and the search from 1 then
            // meets "{PUZZLES}".
            at = open + 1;
            continue;
        }
        out += value;
        at = close + 1;
    }
    // The tail after the last replacement, or the whole line when it has none. Here at is at most
    // line.size(), so substr cannot throw.
    out += line.substr(at);
    return out;
}

// Gathers bytes in a fixed buffer until a CR, then fills in the counts and adds the entry. The
// buffer is never terminated; length alone marks its end.
int loadTextResource(WindowId dialog, int listBoxId, const char* name) {
    ResourceData text = findResource("MYFILE", name ? name : "");
    // Nothing to show leaves the list box as it was.
    if (!text.data || text.size == 0) return 0;
    listReset(dialog, listBoxId);
    char line[TEXT_LINE_LIMIT + 1];
    int length = 0;
    for (std::size_t i = 0; i < text.size; ++i) {
        char c = static_cast<char>(text.data[i]);
        if (c == '\r') {
            std::string shown =
                fillPuzzleCounts(std::string_view(line, static_cast<std::size_t>(length)));
            // Filling in can lengthen a line already at the limit, as "{PUZZLES}" is 9 characters
            // and "twenty-two" 10, so the limit is applied again.
            if (shown.size() > TEXT_LINE_LIMIT) shown.resize(TEXT_LINE_LIMIT);
            listAdd(dialog, listBoxId, shown);
            length = 0;
        } else if (c != '\n' && length < TEXT_LINE_LIMIT) {
            line[length++] = c;
        }
    }
    return 1;
}
