// The keys of the two reading dialogs: copying the reward's lines, and moving through the help
// text from whichever control has the focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/help_dialog.h"
#include "dialogs/reward_dialog.h"
#include "engine/game_ids.h"
#include "platform/keys.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

constexpr int LIST = 1002;

std::vector<std::string> copied() {
    std::vector<std::string> texts;
    for (const HeadlessEvent& e : headlessEvents())
        if (e.kind == "clipboard") texts.push_back(e.text);
    return texts;
}

using ViewerKeys = ViewerTest;

TEST_F(ViewerKeys, CtrlCOrCtrlInsertCopiesTheSelectedRewardLineOrThemAll) {
    std::vector<std::string> lines;
    Steps steps({[&] {
                     WindowId d = headlessDialog("IDD_REWARD");
                     if (!d) return false;
                     lines = listLines(d, LIST);
                     headlessKey('C', MOD_CONTROL); // nothing selected: every line
                     return true;
                 },
                 [&] {
                     listSelect(headlessDialog("IDD_REWARD"), LIST, 12); // the check code
                     headlessKey(KEY_INSERT, MOD_CONTROL);
                     // Not copy: C alone, with Shift or Alt besides, and Insert alone.
                     headlessKey('C');
                     headlessKey('C', MOD_CONTROL | MOD_SHIFT);
                     headlessKey('C', MOD_CONTROL | MOD_ALT);
                     headlessKey(KEY_INSERT);
                     return true;
                 },
                 [&] { return headlessPress(COMMAND_CANCEL); }});
    showRewardDialog("a prize");
    ASSERT_TRUE(steps.done());
    ASSERT_EQ(lines.size(), 16u);
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    EXPECT_EQ(copied(), (std::vector<std::string>{all, lines[12]}));
    EXPECT_EQ(lines[12].size(), 16u) << "a code of 16 letters, copied whole";
}

TEST_F(ViewerKeys, TabReachesTheHelpTextAndItsKeysScrollItFromAnyControl) {
    int lines = 0, page = 0;
    std::vector<int> focusOrder;
    std::vector<std::pair<int, int>> seen; // top line before, after
    const int keys[] = {KEY_DOWN, KEY_RIGHT, KEY_PAGE_DOWN, KEY_END,
                        KEY_UP,   KEY_LEFT,  KEY_PAGE_UP,   KEY_HOME};
    std::vector<std::function<bool()>> script = {[&] {
        WindowId d = headlessDialog("IDD_LAST");
        if (!d) return false;
        lines = listCount(d, LIST);
        return true;
    }};
    // One Tab a step: the key is taken before the next step looks.
    for (int i = 0; i < 6; ++i)
        script.push_back([&] {
            focusOrder.push_back(focusedControl(headlessDialog("IDD_LAST")));
            headlessKey(KEY_TAB);
            return true;
        });
    script.push_back([&] {
        WindowId d = headlessDialog("IDD_LAST");
        // A button has the focus, as when the viewer opens.
        setControlFocus(d, COMMAND_CANCEL);
        for (int k : keys) {
            int before = listTopLine(d, LIST);
            Message m;
            m.window = d;
            m.kind = MessageKind::KeyDown;
            m.code = k;
            dispatchMessage(m);
            seen.push_back({before, listTopLine(d, LIST)});
            if (k == KEY_PAGE_DOWN) page = seen.back().second - seen.back().first;
        }
        EXPECT_EQ(focusedControl(d), COMMAND_CANCEL) << "the focus stays";
        return headlessPress(COMMAND_CANCEL);
    });
    Steps steps(script);
    showHelpDialog(COMMAND_HELP_FIRST);
    ASSERT_TRUE(steps.done());
    ASSERT_GT(lines, 30) << "a topic longer than the list shows";
    // The buttons first, as before, then the text, then round again.
    ASSERT_EQ(focusOrder.size(), 6u);
    EXPECT_NE(focusOrder[0], LIST);
    EXPECT_EQ(std::count(focusOrder.begin(), focusOrder.end(), LIST), 1);
    EXPECT_EQ(focusOrder[4], focusOrder[0]) << "four stops: three buttons and the text";
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_GT(page, 0) << "PageDown moved the text";
    EXPECT_GT(seen[3].second, seen[2].second) << "End went to the end";
    EXPECT_LT(seen[6].second, seen[5].first + 1) << "PageUp moved back";
    EXPECT_EQ(seen[7].second, 0) << "Home went to the top";
}

} // namespace
