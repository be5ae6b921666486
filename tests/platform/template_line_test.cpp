// The one reading of a template line that the menu and dialog parsers share: words, one quoted
// label and its escapes, and the lines it refuses.
#include "platform/internal.h"
#include "toolkit_fixture.h"

namespace {

struct LineCase {
    const char* line;
    bool ok;
    std::vector<std::string> words;
    const char* label; // null: no label
};

TEST(TemplateLine, SplitsWordsAndOneLabel) {
    const LineCase cases[] = {
        {"button 1 7 65 69 14 default \"OK\"",
         true,
         {"button", "1", "7", "65", "69", "14", "default"},
         "OK"},
        // What follows the label (an item's flags) follows the words before it.
        {"item 40012 \"Text\" grey checked", true, {"item", "40012", "grey", "checked"}, "Text"},
        {"item 40007 \"Chapter 01...\\tF2\"", true, {"item", "40007"}, "Chapter 01...\tF2"},
        // A quote inside a label is written \" and the label ends at the first other quote.
        {"static -1 1 2 3 4 \"Say \\\"hi\\\" \\\\ bye\"",
         true,
         {"static", "-1", "1", "2", "3", "4"},
         "Say \"hi\" \\ bye"},
        {"dialog 10 20 \"\"", true, {"dialog", "10", "20"}, ""},
        {"item 1\"glued\"grey", true, {"item", "1", "grey"}, "glued"},
        {"  listbox 2024 7 8\t172 56 notify\r",
         true,
         {"listbox", "2024", "7", "8", "172", "56", "notify"},
         nullptr},
        {"", true, {}, nullptr},
        {"   \r", true, {}, nullptr},
        // A comment may hold any quotes, balanced or not.
        {"# the player's \"name\" box, and a stray \"", true, {}, nullptr},
        {"  # indented", true, {}, nullptr},
        // Refused: a label without its end, a second label, a stray quote after the label, an
        // escape that takes the closing quote.
        {"item 1 \"Puzzle 1", false, {}, nullptr},
        {"dialog 186 87 \"Puzzle", false, {}, nullptr},
        {"button 1 2 3 4 5 \"a \"b\" c\"", false, {}, nullptr},
        {"item 1 \"One\" \"Two\"", false, {}, nullptr},
        {"item 1 \"One\" grey\"", false, {}, nullptr},
        {"item 1 \"ends in a backslash\\\"", false, {}, nullptr},
        {"item 1 \"\\", false, {}, nullptr},
    };
    for (const LineCase& c : cases) {
        TemplateLine line;
        line.words = {"left over"};
        EXPECT_EQ(splitTemplateLine(c.line, line), c.ok) << c.line;
        EXPECT_EQ(line.words, c.words) << c.line;
        EXPECT_EQ(line.labelled, c.label != nullptr) << c.line;
        EXPECT_EQ(line.label, c.label ? c.label : "") << c.line;
    }
}

// Each line's words and label are its own: reading a second line leaves the first as it was.
TEST(TemplateLine, EachLineKeepsItsOwnWordsAndLabel) {
    TemplateLine first, second;
    ASSERT_TRUE(splitTemplateLine("item 40011 \"Puzzle 1\" grey", first));
    ASSERT_TRUE(splitTemplateLine("button 2 143 241 130 14 default \"Return\"", second));
    EXPECT_EQ(first.words, (std::vector<std::string>{"item", "40011", "grey"}));
    EXPECT_EQ(first.label, "Puzzle 1");
    EXPECT_EQ(second.words[0], "button");
    EXPECT_EQ(second.label, "Return");

    std::vector<TemplateLine> lines;
    ASSERT_TRUE(splitTemplateText("# heading\npopup \"&A\"\n\nitem 1 \"One\"\nend", lines));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].label, "&A");
    EXPECT_EQ(lines[1].label, "One");
    EXPECT_EQ(lines[2].words, std::vector<std::string>{"end"});
    EXPECT_FALSE(lines[2].labelled);
    EXPECT_FALSE(splitTemplateText("popup \"&A\"\nitem 1 \"One\nend\n", lines));
}

// Both parsers read a label the same way, and refuse the same broken lines.
TEST_F(Toolkit, MenusAndDialogsReadLabelsAlike) {
    Menu menu;
    ASSERT_TRUE(parseMenu("popup \"&Say \\\"hi\\\"\"\nitem 7 \"a \\\"b\\\" c\" grey\nend\n", menu));
    ASSERT_EQ(menu.bar.size(), 1u);
    EXPECT_EQ(menu.bar[0].text, "&Say \"hi\"");
    ASSERT_EQ(menu.bar[0].items.size(), 1u);
    EXPECT_EQ(menu.bar[0].items[0].text, "a \"b\" c");
    EXPECT_FALSE(menu.bar[0].items[0].enabled);

    DialogTemplate t;
    ASSERT_TRUE(parseDialogTemplate(
        "dialog 100 50 \"Say \\\"hi\\\"\"\nbutton 1 7 7 40 14 default \"a \\\"b\\\" c\"\n", t));
    EXPECT_EQ(t.caption, "Say \"hi\"");
    ASSERT_EQ(t.controls.size(), 1u);
    EXPECT_EQ(t.controls[0].text, "a \"b\" c");
    EXPECT_EQ(t.controls[0].style, STYLE_DEFAULT);

    const char* brokenMenus[] = {
        "popup \"&A\nend\n",
        "popup \"&A\"\nitem 1 \"One\nend\n",
        "popup \"&A\"\nseparator \"\nend\n",
        "popup \"&A\"\nitem 1 \"One\" \"Two\"\nend\n",
    };
    for (const char* text : brokenMenus)
        EXPECT_FALSE(parseMenu(text, menu)) << text;
    const char* brokenDialogs[] = {
        "dialog 100 50 \"Cap\n",
        "dialog 100 50 \"Cap\"\nbutton 1 7 7 40 14 \"a \"b\" c\"\n",
        "dialog 100 50 \"Cap\"\nstatic -1 7 7 40 8 \"Text\n",
    };
    for (const char* text : brokenDialogs)
        EXPECT_FALSE(parseDialogTemplate(text, t)) << text;
    EXPECT_FALSE(parseDialogTemplate("", t));
    EXPECT_TRUE(parseMenu("", menu));
    EXPECT_TRUE(menu.bar.empty());
}

// The game's dialog templates, each a label a line, read as they are written (the menu
// resource's test is the shell's, MenuResourceHoldsBothPopupsAndTheKeys).
TEST_F(Toolkit, TheGamesDialogTemplatesReadAsWritten) {
    DialogTemplate t;
    for (const char* name : {"IDD_CAPTURE", "IDD_LAST", "IDD_PLAYER", "IDD_PUZZLE", "IDD_REWARD"})
        EXPECT_TRUE(findDialogTemplate(name, t)) << name;
    ASSERT_TRUE(findDialogTemplate("IDD_PLAYER", t));
    EXPECT_EQ(t.caption, "Quorb");
    EXPECT_EQ(t.fontName, "MS Sans Serif");
    ASSERT_EQ(t.controls.size(), 4u);
    EXPECT_EQ(t.controls[0].text, "Enter");
    EXPECT_EQ(t.controls[0].style, STYLE_DEFAULT);
    EXPECT_EQ(t.controls[2].kind, ControlKind::ComboBox);
    EXPECT_EQ(t.controls[2].style, STYLE_NOSCROLL);
    EXPECT_EQ(t.controls[3].text, "Enter new player name or change players:");
}

} // namespace
