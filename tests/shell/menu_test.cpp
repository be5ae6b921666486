// The Puzzles menu as a player sees it, and where the menu and the keys lead.
#include <cstring>

#include "engine/constants.h"
#include "engine/puzzles.h"
#include "engine/setup.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/menu.h"
#include "shell/main_window.h"
#include "tests/shell/shell_fixture.h"

namespace {
// Checks how saved progress ticks and greys the puzzle items, what choosing an item or pressing a
// key does, and what the menu resource holds before and after the puzzle rows are added. The live
// tests name a player, set their steps and then call runMainWindow, which returns once the window
// is closed. Menu states must therefore be copied into locals by a step, through puzzleItems when
// the whole list is wanted, and can be compared after the run. The resource test needs no window
// and works on a Menu it loads itself.
struct ItemSeen {
    std::string text;
    bool enabled;
    bool checked;
};

// Call this from a step, while mainWindow is open. Entry i belongs to puzzle index i, because the
// commands follow one another from COMMAND_PUZZLE_FIRST.
std::vector<ItemSeen> puzzleItems() {
    std::vector<ItemSeen> items;
    for (int i = 0; i < PUZZLE_COUNT; ++i) {
        MenuItemState s = menuItemState(mainWindow, COMMAND_PUZZLE_FIRST + i);
        // EXPECT is needed here because a failed ASSERT returns without a value, which a function
        // returning a vector cannot do. A missing item is still added, so later indexes do not
        // shift.
        EXPECT_TRUE(s.exists) << "item " << i;
        items.push_back({s.text, s.enabled, s.checked});
    }
    return items;
}
} // namespace

TEST_F(ShellTest, NewPlayerSeesOnlyTheFirstPuzzleOpen) {
    usePlayer("Ann");
    std::vector<ItemSeen> items;
    MenuItemState web;
    setSteps({[&] {
        items = puzzleItems();
        web = menuItemState(mainWindow, COMMAND_WEB);
    }});
    EXPECT_EQ(runMainWindow(), 0);
    // Stops the test before the fixed indexes below could read past the end of a list that was
    // never filled.
    ASSERT_EQ(items.size(), static_cast<std::size_t>(PUZZLE_COUNT));
    EXPECT_EQ(items[0].text, "T: 01 - Go Ahead Make Me Red");
    EXPECT_TRUE(items[0].enabled);
    EXPECT_EQ(items[4].text, "T: 05 - Tale of the Two Tailed Mouse");
    EXPECT_EQ(items[5].text, "L: 01 - Flip-Flopping My Life Away");
    // Numbering restarts in each group: after five T items, L: 01 is index 5, so L: 16 is index 5
    // + 15 = 20.
    EXPECT_EQ(items[puzzleIndexOf("S21")].text, "L: 16 - Every Now and Zen");
    EXPECT_EQ(items[finalExamIndex()].text, "Final Exam - Quillan's Zen Garden");
    for (int i = 0; i < PUZZLE_COUNT; ++i) {
        EXPECT_FALSE(items[i].checked) << "item " << i;
        if (i > 0) {
            EXPECT_FALSE(items[i].enabled) << "item " << i;
        }
    }
    EXPECT_TRUE(web.exists);
    EXPECT_EQ(web.text, "      --> www.seascan.example <--     ");
}

TEST_F(ShellTest, ProgressShowsAsTicksAndOpenItems) {
    writeProfile("Bo", [] {
        // A count, not an index: 7 opens indexes 0 to 6. With 0 to 5 solved, item 6 is the one
        // that is open but not ticked.
        puzzleState.unlockedCount = 7;
        for (int i = 0; i <= 5; ++i)
            puzzleState.solved[i] = 1;
        puzzleState.puzzleIndex = 6;
        setupPuzzle();
    });
    usePlayer("Bo");
    std::vector<ItemSeen> items;
    int indexSeen = -1, textSeen = -1;
    setSteps({[&] {
        items = puzzleItems();
        indexSeen = puzzleState.puzzleIndex;
        textSeen = puzzleState.textIndex;
    }});
    runMainWindow();
    ASSERT_EQ(items.size(), static_cast<std::size_t>(PUZZLE_COUNT));
    for (int i = 0; i < PUZZLE_COUNT; ++i) {
        EXPECT_EQ(items[i].enabled, i < 7) << "item " << i;
        EXPECT_EQ(items[i].checked, i < 6) << "item " << i;
    }
    // Labelling the menu leaves the puzzle being played alone.
    EXPECT_EQ(indexSeen, 6);
    // The title and maxColour are checked besides the index, since an index put back on its own
    // could hide another puzzle's setup.
    EXPECT_STREQ(PuzzleTextTable[textSeen], "Chromo 1 - Once Upon a Time");
    EXPECT_EQ(maxColour, 4);
}

TEST_F(ShellTest, ChoosingAPuzzleStartsItAfreshWithItsIntro) {
    writeProfile("Cy", [] {
        puzzleState.unlockedCount = 3;
        puzzleState.puzzleIndex = 2;
        setupPuzzle();
    });
    usePlayer("Cy");
    // A later day: the window's start seeds the scramble from another clock reading.
    setHeadlessTick(7777);
    Board before{};
    setSteps({
        [&] { EXPECT_TRUE(dialogCalls.empty()); },
        [&] {
            // The first idle pass showed the intro; now play a little.
            EXPECT_EQ(dialogCalls, std::vector<std::string>{"clue 2"});
            // A count that is not zero, so that the 0 seen in the next step proves a restart and
            // not merely an unplayed board.
            puzzleState.clickCount = 17;
            before = puzzleState.board;
            // Index 2 is the puzzle already in play, so this tests that choosing it again restarts
            // it.
            ASSERT_TRUE(headlessChooseMenuItem(mainWindow, COMMAND_PUZZLE_FIRST + 2));
        },
        [&] {
            EXPECT_EQ(puzzleState.puzzleIndex, 2);
            EXPECT_EQ(puzzleState.clickCount, 0);
            EXPECT_NE(std::memcmp(&before, &puzzleState.board, sizeof before), 0)
                << "the puzzle was not scrambled again";
            // The choice has only asked for the intro at this point; the dialog itself waits until
            // this step is over.
            EXPECT_EQ(introPending, 1);
        },
        [&] {
            // ...and its intro came at the next idle pass.
            EXPECT_EQ(introPending, 0);
            EXPECT_EQ(dialogCalls.size(), 2u);
            ASSERT_TRUE(headlessChooseMenuItem(mainWindow, COMMAND_PUZZLE_FIRST + 1));
        },
        [&] {
            EXPECT_EQ(puzzleState.puzzleIndex, 1);
            // A grey item cannot be chosen.
            ASSERT_TRUE(headlessChooseMenuItem(mainWindow, COMMAND_PUZZLE_FIRST + 5));
        },
        [&] { EXPECT_EQ(puzzleState.puzzleIndex, 1); },
    });
    runMainWindow();
    // One intro at the start, one for the restart and one for puzzle 1. The grey item adds none.
    EXPECT_EQ(dialogCalls, (std::vector<std::string>{"clue 2", "clue 2", "clue 1"}));
    // Shows that the window did not close before the last step had run.
    EXPECT_EQ(nextStep, steps.size());
}

TEST_F(ShellTest, KeysAndHelpItemsOpenTheirDialogs) {
    usePlayer("Di");
    setSteps({
        [&] {},
        [&] {
            // Drops the intro that followed the empty first step, so the list holds only what the
            // keys and items below open.
            dialogCalls.clear();
            headlessKey(KEY_F1, 0, mainWindow);
        },
        [&] { headlessKey(KEY_F2, 0, mainWindow); },
        [&] { ASSERT_TRUE(headlessChooseMenuItem(mainWindow, 40008)); },
        [&] { ASSERT_TRUE(headlessChooseMenuItem(mainWindow, 40009)); },
        [&] { ASSERT_TRUE(headlessChooseMenuItem(mainWindow, COMMAND_CLUES)); },
        [&] { ASSERT_TRUE(headlessChooseMenuItem(mainWindow, COMMAND_WEB)); },
    });
    runMainWindow();
    // In order: F1, F2, the two numbered help items and COMMAND_CLUES. COMMAND_WEB adds nothing
    // here; it shows up as a url event instead.
    EXPECT_EQ(dialogCalls, (std::vector<std::string>{"clue 0", "help 40007", "help 40008",
                                                     "help 40009", "clue 0"}));
    std::vector<std::string> urls;
    for (const HeadlessEvent& e : headlessEvents())
        if (e.kind == "url") urls.push_back(e.name);
    EXPECT_EQ(urls, std::vector<std::string>{"www.seascan.example/index.htm"});
}

TEST_F(ShellTest, MenuResourceHoldsBothPopupsAndTheKeys) {
    Menu menu;
    ASSERT_TRUE(loadMenu("SUBMENU", menu));
    ASSERT_EQ(menu.bar.size(), 2u);
    EXPECT_EQ(menu.bar[0].text, "&Puzzles");
    EXPECT_EQ(menu.bar[1].text, "&Help");
    // The puzzle items come from the table: one a row, a separator where the group changes,
    // above the resource's own "Double size" and its separator.
    ASSERT_EQ(menu.bar[0].items.size(), 2u);
    addPuzzleItems(menu);
    auto puzzles = menu.bar[0].items;
    // The four extra rows are two separators between the three groups, then the resource's own
    // separator and "Double size".
    ASSERT_EQ(puzzles.size(), static_cast<std::size_t>(PUZZLE_COUNT + 4));
    EXPECT_TRUE(puzzles[puzzles.size() - 2].separator);
    EXPECT_EQ(puzzles.back().command, COMMAND_DOUBLE_SIZE);
    EXPECT_EQ(puzzles.back().text, "&Double size");
    // Cuts off the resource's two rows so that the walk below meets only puzzles and group
    // separators.
    puzzles.resize(puzzles.size() - 2);
    int index = 0;
    for (std::size_t at = 0; at < puzzles.size(); ++at) {
        if (puzzles[at].separator) continue;
        // Here at counts rows and index counts puzzles, so they drift apart by one at each
        // separator. Index 5 sits in row 6, and row 5 before it must be a separator. Index 0 has
        // no row before it, so it is compared with itself, which is no separator.
        bool groupStarts = index > 0 && Puzzles[index].group != Puzzles[index - 1].group;
        EXPECT_EQ(puzzles[at - (index > 0 ? 1 : 0)].separator, groupStarts) << "before " << index;
        EXPECT_EQ(puzzles[at].command, COMMAND_PUZZLE_FIRST + index);
        // These are placeholder texts, all enabled; titles, ticks and greying are seen only in the
        // tests that open a window.
        EXPECT_EQ(puzzles[at].text, "Puzzle " + std::to_string(index + 1));
        EXPECT_TRUE(puzzles[at].enabled);
        ++index;
    }
    EXPECT_EQ(index, PUZZLE_COUNT);
    EXPECT_TRUE(puzzles[5].separator) << "after the five Training puzzles";
    EXPECT_TRUE(puzzles[puzzles.size() - 2].separator) << "before the Final Exam";
    EXPECT_EQ(puzzles.back().command, COMMAND_PUZZLE_FIRST + finalExamIndex());
    const auto& help = menu.bar[1].items;
    ASSERT_EQ(help.size(), 5u);
    // The part after the tab only shows the key's name; the accelerator table checked below ties
    // the key to its command.
    EXPECT_EQ(help[0].text, "The Big Help - Chapter 01...\tF2");
    EXPECT_EQ(help[1].text, "Who is Tilwright");
    EXPECT_TRUE(help[3].separator);
    EXPECT_EQ(help[4].text, "Hints for individual puzzles...\tF1");
    ASSERT_EQ(menu.accelerators.size(), 2u);
    EXPECT_EQ(menu.accelerators[0].key, KEY_F1);
    EXPECT_EQ(menu.accelerators[0].command, 40006);
    EXPECT_EQ(menu.accelerators[1].key, KEY_F2);
    EXPECT_EQ(menu.accelerators[1].command, 40007);
}
