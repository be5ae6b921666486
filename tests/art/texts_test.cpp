// The committed text resources: plain CR LF lines, naming what the dialogs show.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game_resources.h"
#include "platform/resources.h"

namespace {

// Splits a text resource the way the list box loader does: CR ends a line, LF is skipped. Also
// reports whether anything trails the last CR, since the loader would drop it.
struct Lines {
    std::vector<std::string> lines;
    bool trailingBytes = false;
    bool loneCrOrLf = false;
};

Lines splitLines(const ResourceData& text) {
    Lines out;
    std::string line;
    for (std::size_t i = 0; i < text.size; ++i) {
        const unsigned char c = text.data[i];
        if (c == '\r') {
            if (i + 1 >= text.size || text.data[i + 1] != '\n') {
                out.loneCrOrLf = true;
            }
            out.lines.push_back(line);
            line.clear();
        } else if (c == '\n') {
            if (i == 0 || text.data[i - 1] != '\r') {
                out.loneCrOrLf = true;
            }
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    out.trailingBytes = !line.empty();
    return out;
}

// The welcome page and the three help topics fill list boxes line by line: plain printable ASCII,
// CR LF after every line (the last included, or the loader loses it) and short enough to read.
TEST(GameTexts, AreCrLfLinesOfPrintableAscii) {
    registerGameResources();
    struct Case {
        const char* name;
        std::size_t minLines, maxLines;
    };
    const Case cases[] = {
        {"IDJ_WELCOME", 16, 16},
        {"IDJ_HELP_1", 20, 120},
        {"IDJ_HELP_2", 10, 120},
        {"IDJ_HELP_3", 10, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResourceData text = findResource("MYFILE", c.name);
        ASSERT_GE(text.size, 2u);
        EXPECT_EQ(text.data[text.size - 2], '\r');
        EXPECT_EQ(text.data[text.size - 1], '\n');

        const Lines split = splitLines(text);
        EXPECT_FALSE(split.trailingBytes);
        EXPECT_FALSE(split.loneCrOrLf);
        EXPECT_GE(split.lines.size(), c.minLines);
        EXPECT_LE(split.lines.size(), c.maxLines);
        for (std::size_t n = 0; n < split.lines.size(); ++n) {
            const std::string& line = split.lines[n];
            // A line that names a count is measured as shown, filled in (tests/dialogs).
            if (line.find('{') == std::string::npos) {
                EXPECT_LE(line.size(), 79u) << "line " << n + 1;
            }
            for (const char ch : line) {
                EXPECT_TRUE(ch >= 0x20 && ch <= 0x7e) << "line " << n + 1;
            }
        }
    }
}

// What the texts promise has to match what the game does and where it points the player.
TEST(GameTexts, NameTheHelpChapterTheContestAndTheRules) {
    registerGameResources();
    auto whole = [](const char* name) {
        const ResourceData text = findResource("MYFILE", name);
        return std::string(reinterpret_cast<const char*>(text.data), text.size);
    };
    const std::string welcome = whole("IDJ_WELCOME");
    EXPECT_NE(welcome.find("The Big Help - Chapter 01"), std::string::npos);
    EXPECT_NE(welcome.find("F2"), std::string::npos);
    EXPECT_NE(welcome.find("contest@seascan.example"), std::string::npos);

    const std::string story = whole("IDJ_HELP_1");
    for (const char* rule :
         {"\r\n1. ", "\r\n2. ", "\r\n3. ", "\r\n4. ", "\r\n5. ", "\r\n6. ", "\r\n7. ", "\r\n8. "}) {
        EXPECT_NE(story.find(rule), std::string::npos) << rule;
    }
    EXPECT_EQ(story.find("\r\n9. "), std::string::npos);
    EXPECT_NE(story.find("F1"), std::string::npos);
    EXPECT_NE(story.find("30 clicks"), std::string::npos);

    EXPECT_NE(whole("IDJ_HELP_2").find("feedback@seascan.example"), std::string::npos);
    EXPECT_NE(whole("IDJ_HELP_3").find(".ply"), std::string::npos);
}

} // namespace
