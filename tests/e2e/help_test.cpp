// The help viewer through the real program: F2 opens it on the first topic, the paging buttons
// walk the three topics and keep to their range, the web button leaves it open, and Return to
// Game goes back to the board.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/text_resource.h"
#include "tests/script/script_run.h"

namespace {

// A topic's lines as the list box shows them: CR ends a line, LF is skipped, the puzzle counts
// are filled in.
Json topicLines(int topic) {
    std::string text = fileText(fs::path(QUORB_SOURCE_DIR) / "resources" / "texts" /
                                ("IDJ_HELP_" + std::to_string(topic) + ".txt"));
    Json lines = Json::array();
    std::string line;
    for (char c : text) {
        if (c == '\n') continue;
        if (c == '\r') {
            lines.push_back(fillPuzzleCounts(line));
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

Json control(const Json& dialog, int id) {
    for (const Json& c : dialog["controls"])
        if (c["id"] == id) return c;
    return Json();
}

struct Page {
    int topic;
    bool previous;
    bool next;
};

TEST(HelpViewer, PagesTheTopicsOpensTheWebPageAndReturnsToTheGame) {
    ScriptOutput run = runScript("launch\n"
                                 "type Hy\n"
                                 "key Return\n"
                                 "expect-dialog IDD_PUZZLE\n"
                                 "key Escape\n"
                                 "key F2\n"
                                 "expect-dialog IDD_LAST\n"
                                 "dump-dialog\n"
                                 "press 1006\n"
                                 "dump-dialog\n"
                                 "press 1006\n"
                                 "dump-dialog\n"
                                 "press 1006      # disabled: stays on topic 3\n"
                                 "dump-dialog\n"
                                 "press 1005\n"
                                 "press 1005\n"
                                 "dump-dialog\n"
                                 "press 1004\n"
                                 "expect-dialog IDD_LAST\n"
                                 "dump-dialog\n"
                                 "press 2\n"
                                 "dump\n"
                                 "close\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<Json> dialogs = eventsOf(run, "dialog");
    const Page pages[] = {{1, false, true}, {2, true, true},  {3, true, false},
                          {3, true, false}, {1, false, true}, {1, false, true}};
    ASSERT_EQ(dialogs.size(), std::size(pages));
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
        SCOPED_TRACE("dump " + std::to_string(i));
        const Json& d = dialogs[i];
        EXPECT_EQ(d["name"], "IDD_LAST");
        EXPECT_EQ(d["caption"], "Help for Quorb - Trials of Tiles - 4.0");
        Json list = control(d, 1002);
        EXPECT_EQ(list["kind"], "listbox");
        Json lines = topicLines(pages[i].topic);
        EXPECT_FALSE(lines.empty());
        // Compared whole, but reported by count: a topic is long.
        EXPECT_EQ(list["lines"].size(), lines.size());
        EXPECT_TRUE(list["lines"] == lines) << "the list does not show topic " << pages[i].topic;
        EXPECT_EQ(control(d, 1005)["text"], "Previous Topic");
        EXPECT_EQ(control(d, 1005)["enabled"], pages[i].previous);
        EXPECT_EQ(control(d, 1006)["text"], "Next Topic");
        EXPECT_EQ(control(d, 1006)["enabled"], pages[i].next);
        EXPECT_EQ(control(d, 2)["text"], "Return to Game");
        std::string web = control(d, 1004)["text"];
        ASSERT_GE(web.size(), 5u);
        EXPECT_EQ(web.substr(web.size() - 5), "/help");
    }
    std::vector<Json> web = eventsOf(run, "web");
    ASSERT_EQ(web.size(), 1u);
    std::string address = web[0]["address"];
    ASSERT_GE(address.size(), 9u);
    EXPECT_EQ(address.substr(address.size() - 9), "/help.htm");

    // Return to Game closed it with 0, and the board took the next line.
    int closes = 0;
    for (const Json& c : eventsOf(run, "dialog-close")) {
        if (c["name"] != "IDD_LAST") continue;
        ++closes;
        EXPECT_EQ(c["result"], 0);
    }
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(dumps(run).size(), 1u);
    EXPECT_EQ(dumps(run)[0]["puzzleIndex"], 0);
}

} // namespace
