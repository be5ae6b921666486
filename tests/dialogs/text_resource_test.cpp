// The text loader: one list box line per CR-ended line of a "MYFILE" resource.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/text_resource.h"
#include "engine/state.h"
#include "platform/resources.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// These carry the argument and the results past runDialog(), which is handed a plain function that
// can't capture anything.
const char* loadName = nullptr;
int loadResult = -1;
Lines loaded;

// Does all its work while the dialog is being set up and ends it at once, so runDialog() returns
// without any input. The lines are copied before endDialog(), while the list box still exists.
int textDialogProc(WindowId dialog, const Message& m) {
    if (m.kind != MessageKind::InitDialog) return 0;
    // This line shows what loading did to the old content: it must vanish when a text is loaded
    // and stay when loading fails.
    listAdd(dialog, 1002, "already there");
    loadResult = loadTextResource(dialog, 1002, loadName);
    loaded = listLines(dialog, 1002);
    endDialog(dialog, 0);
    return 1;
}

class TextResourceTest : public DialogTest {
  protected:
    // The fixture's own set-up runs first, then a dialog with a single list box is registered. Its
    // id 1002 has to match the one textDialogProc fills.
    void SetUp() override {
        DialogTest::SetUp();
        DialogTemplate t;
        t.name = "TEXT_TEST";
        t.width = 279;
        t.height = 200;
        ControlTemplate list;
        list.id = 1002;
        list.kind = ControlKind::ListBox;
        list.x = list.y = 7;
        list.width = 265;
        list.height = 141;
        t.controls.push_back(list);
        registerDialogTemplate(t);
    }

    // The list box's lines after loading into a list that held one line already.
    static Lines load(const char* name) {
        loadName = name;
        // -1 is neither of the two results the tests expect, so a run that never reached the
        // loader can't pass on an earlier test's values.
        loadResult = -1;
        loaded.clear();
        runDialog("TEXT_TEST", 0, textDialogProc);
        return loaded;
    }
};

TEST_F(TextResourceTest, LinesEndAtCarriageReturns) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    static const std::string longLine(350, 'x');
    // Static, because the resources are registered by pointer into these strings. A last line
    // without a CR is dropped, and LFs vanish, so "o\nne\n\ntwo" reads "onetwo". The 350-character
    // line is cut at the limit, and its rest does not spill into a line of its own. A text of LFs
    // alone still counts as loaded and leaves the list empty.
    static const Case cases[] = {
        {"T_CRLF", "one\r\ntwo\r\n", {"one", "two"}},
        {"T_EMPTY_LINES", "one\r\n\r\n\r\ntwo\r\n", {"one", "", "", "two"}},
        {"T_CR_ONLY", "one\rtwo\r", {"one", "two"}},
        {"T_LF_SKIPPED", "o\nne\n\ntwo\r\n", {"onetwo"}},
        {"T_LAST_DROPPED", "one\r\ntail without an end", {"one"}},
        {"T_ONLY_LF", "\n\n\n", {}},
        {"T_LONG", longLine + "\r\nnext\r\n", {std::string(TEXT_LINE_LIMIT, 'x'), "next"}},
        {"T_EXACT", std::string(299, 'y') + "\r\n", {std::string(299, 'y')}},
    };
    for (const Case& c : cases) {
        // An empty resource still needs bytes somewhere to point at.
        static const unsigned char none[1] = {0};
        const unsigned char* data =
            c.text.empty() ? none : reinterpret_cast<const unsigned char*>(c.text.data());
        registerResource("MYFILE", c.name, data, c.text.size());
        EXPECT_EQ(load(c.name), c.lines) << c.name;
        EXPECT_EQ(loadResult, 1) << c.name;
    }
}

TEST_F(TextResourceTest, AMissingOrEmptyResourceLeavesTheListAsItWas) {
    static const unsigned char none[1] = {0};
    registerResource("MYFILE", "T_NOTHING", none, 0);
    // A resource of no bytes is treated like a missing one: the result is 0 and the list is not
    // even cleared. That sets it apart from a text that merely holds no complete line.
    for (const char* name : {"IDJ_NO_SUCH_TEXT", "T_NOTHING"}) {
        EXPECT_EQ(load(name), Lines{"already there"}) << name;
        EXPECT_EQ(loadResult, 0) << name;
    }
}

TEST_F(TextResourceTest, TheWelcomeTextIsSixteenLines) {
    Lines lines = load("IDJ_WELCOME");
    EXPECT_EQ(loadResult, 1);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[1], "") << "empty lines are lines too";
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 79u);
}

TEST(TextCounts, CountsAreWrittenAsTheTextsWriteThem) {
    // Words are used from 0 to 99, with a hyphen in compounds such as "twenty-two". From 100 on,
    // and below zero, figures are written instead.
    const std::pair<int, const char*> words[] = {
        {0, "zero"},          {5, "five"},    {13, "thirteen"},
        {16, "sixteen"},      {20, "twenty"}, {22, "twenty-two"},
        {23, "twenty-three"}, {30, "thirty"}, {99, "ninety-nine"},
        {100, "100"},         {-1, "-1"}};
    for (const auto& [count, word] : words)
        EXPECT_EQ(countInWords(count), word) << count;
}

TEST(TextCounts, TheTableFillsTheCountsInAndLeavesOtherBracesAlone) {
    // The expected texts are worked out from PUZZLE_COUNT, so they follow the table when its
    // length changes.
    const std::string all = countInWords(PUZZLE_COUNT);
    const struct {
        const char* line;
        std::string shown;
    } cases[] = {
        {"There are {PUZZLES} puzzles: {TRAINING} Training puzzles (T: 01 to T: {LAST_TRAINING}),",
         "There are " + all + " puzzles: five Training puzzles (T: 01 to T: 05),"},
        {"{LABORATORY} Labratory (L: 01 to L: {LAST_LABORATORY})",
         countInWords(PUZZLE_COUNT - 6) +
             " Labratory (L: 01 to L: " + std::to_string(PUZZLE_COUNT - 6) + ")"},
        {"{PUZZLES}{PUZZLES}", all + all},
        {"{NOT_A_COUNT} {PUZZLES", "{NOT_A_COUNT} {PUZZLES"},
        {"{{PUZZLES}}", "{" + all + "}"},
        {"}{", "}{"},
        {"", ""},
    };
    // Only a complete, known placeholder is replaced. An unknown name or a missing closing brace
    // stays as written, and "{{PUZZLES}}" keeps its outer pair of braces.
    for (const auto& c : cases)
        EXPECT_EQ(fillPuzzleCounts(c.line), c.shown) << c.line;
}

TEST_F(TextResourceTest, TheGamesTextsShowTheCountOfTheTable) {
    for (const char* name : {"IDJ_WELCOME", "IDJ_HELP_1", "IDJ_HELP_2", "IDJ_HELP_3"}) {
        SCOPED_TRACE(name);
        Lines lines = load(name);
        // An empty list would let the loop below pass without checking a single line.
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), 79u) << line;
            // A brace left over would mean that a text uses a placeholder the filling does not
            // know.
            EXPECT_EQ(line.find('{'), std::string::npos) << line;
        }
    }
    Lines notes = load("IDJ_HELP_3");
    const std::string opening = "There are " + countInWords(PUZZLE_COUNT) + " puzzles: five";
    // rfind(opening, 0) can only match at position 0, which makes it a test for how the line
    // starts.
    EXPECT_NE(std::find_if(notes.begin(), notes.end(),
                           [&](const std::string& line) { return line.rfind(opening, 0) == 0; }),
              notes.end());
}

} // namespace
