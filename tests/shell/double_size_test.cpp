// The doubled size: chosen for a new player on a large or fine screen, by the command line, or
// from the Puzzles menu; kept in the profile; refused where the screen has no room for it. The
// headless desktop is set in screen pixels, and the game sees it in its own.
#include <functional>
#include <string>
#include <vector>

#include "engine/game_ids.h"
#include "engine/state.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "platform/menu.h"
#include "players/player_files.h"
#include "render/board.h"
#include "render/screen_size.h"
#include "shell/command_line.h"
#include "shell/main_window.h"
#include "shell/quorb_main.h"
#include "tests/shell/shell_fixture.h"

namespace {
class DoubleSizeTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        askedPresentScale = 0;
    }
    void TearDown() override {
        askedPresentScale = 0;
        ShellTest::TearDown();
    }

    // One window life of the player on a desktop of that size and fineness: the scale it showed
    // at, and the doubleSize its profile keeps afterwards.
    struct Life {
        int scale = 0;
        int kept = -1;
    };
    Life play(const char* name, Rect screen, int dotsPerInch = 96,
              std::vector<std::function<void()>> more = {}) {
        setHeadlessWorkArea(screen);
        setHeadlessDotsPerInch(dotsPerInch);
        usePlayer(name);
        Life life;
        std::vector<std::function<void()>> all = {[&] { life.scale = headlessPresentScale(); }};
        all.insert(all.end(), more.begin(), more.end());
        setSteps(all);
        runMainWindow();
        readLastPlayer();
        loadPlayer();
        life.kept = playerSettings.doubleSize;
        return life;
    }
};
} // namespace

TEST_F(DoubleSizeTest, ANewPlayerPlaysDoubledOnALargeOrFineScreen) {
    struct Case {
        int width, height, dots, scale;
    } cases[] = {
        {2560, 1440, 96, 2}, // room for one and a half doubled windows each way
        {1305, 1020, 96, 2},
        {1304, 1020, 96, 1},
        {1305, 1019, 96, 1},
        {1280, 1024, 96, 1}, // nothing changes on the usual screen
        {1280, 1024, doublingDotsPerInch(), 2},
        {1280, 1024, doublingDotsPerInch() - 1, 1},
        {869, 738, 192, 1}, // fine, but no room for the doubled board at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                     std::to_string(c.dots) + " dpi");
        std::string name = "New" + std::to_string(c.width) + "x" + std::to_string(c.height) + "d" +
                           std::to_string(c.dots);
        Life life = play(name.c_str(), {0, 0, c.width, c.height}, c.dots);
        EXPECT_EQ(life.scale, c.scale);
        EXPECT_EQ(life.kept, c.scale == 2 ? 1 : 0);
        EXPECT_EQ(boardScale, 1);
    }
}

TEST_F(DoubleSizeTest, TheChoiceIsKeptOverARestartAndTheMenuChangesIt) {
    const Rect large{0, 0, 2560, 1440};
    ASSERT_EQ(play("Ida", large).scale, 2);
    // Again: the profile's choice, with the item ticked.
    bool ticked = false;
    Life again = play("Ida", large, 96,
                      {[&] {
                           ticked = menuItemState(mainWindow, COMMAND_DOUBLE_SIZE).checked;
                           ASSERT_TRUE(headlessChooseMenuItem(mainWindow, COMMAND_DOUBLE_SIZE));
                       },
                       [] {}, [] {}});
    EXPECT_EQ(again.scale, 2);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(again.kept, 0);
    // Single now, on the same large screen, over a restart; the menu doubles it again, and the
    // window stands inside the work area the game sees (1280 x 720 game pixels).
    Rect placed{};
    int scaleAfter = 0;
    Life third = play("Ida", large, 96,
                      {[&] {
                           EXPECT_FALSE(menuItemState(mainWindow, COMMAND_DOUBLE_SIZE).checked);
                           ASSERT_TRUE(headlessChooseMenuItem(mainWindow, COMMAND_DOUBLE_SIZE));
                       },
                       [] {}, [] {},
                       [&] {
                           scaleAfter = headlessPresentScale();
                           placed = windowRect(mainWindow);
                           ticked = menuItemState(mainWindow, COMMAND_DOUBLE_SIZE).checked;
                       }});
    EXPECT_EQ(third.scale, 1);
    EXPECT_EQ(scaleAfter, 2);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(third.kept, 1);
    EXPECT_GE(placed.left, 0);
    EXPECT_GE(placed.top, 0);
    EXPECT_LE(placed.right, 1280);
    EXPECT_LE(placed.bottom, 720);
}

TEST_F(DoubleSizeTest, ASmallScreenRefusesTheDoubledSize) {
    std::string told;
    int scaleAfter = 0;
    Life life = play("Jo", {0, 0, 1024, 679}, 96,
                     {[] { ASSERT_TRUE(headlessChooseMenuItem(mainWindow, COMMAND_DOUBLE_SIZE)); },
                      [] {}, [] {},
                      [&] {
                          told = headlessMessageBoxText();
                          headlessDismissMessageBox();
                      },
                      [&] { scaleAfter = headlessPresentScale(); }});
    EXPECT_EQ(life.scale, 1);
    EXPECT_EQ(told, DOUBLE_SIZE_REFUSED_TEXT);
    EXPECT_EQ(scaleAfter, 1);
    EXPECT_EQ(life.kept, 0);
}

TEST_F(DoubleSizeTest, TheCommandLineChoosesTheSizeAndItIsKept) {
    struct Case {
        int asked, width, height, scale;
    } cases[] = {
        {1, 2560, 1440, 1}, // single on a screen that would double by itself
        {2, 1024, 738, 2},  // doubled where there is room, though no more
        {2, 869, 738, 1},   // not where there is none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("--scale " + std::to_string(c.asked) + " on " + std::to_string(c.width));
        askedPresentScale = c.asked;
        std::string name = "Kim" + std::to_string(c.asked) + "w" + std::to_string(c.width);
        Life life = play(name.c_str(), {0, 0, c.width, c.height});
        EXPECT_EQ(life.scale, c.scale);
        EXPECT_EQ(life.kept, c.scale == 2 ? 1 : 0);
        // The player dialog, before anyone is known, shows at the size asked for too.
        EXPECT_EQ(scaleBeforePlayer(), c.scale);
    }
}

TEST(StartOptions, ReadsTheScale) {
    struct Case {
        std::vector<const char*> args;
        StartAction action;
        int scale;
    } cases[] = {
        {{"quorb", "--scale", "2"}, START_PLAY, 2},
        {{"quorb", "--here", "--scale", "1"}, START_PLAY, 1},
        {{"quorb"}, START_PLAY, 0},
        {{"quorb", "--scale", "3"}, START_MISTAKE, 0},
        {{"quorb", "--scale"}, START_MISTAKE, 0},
        {{"quorb", "--scale", "02"}, START_MISTAKE, 0},
    };
    for (const Case& c : cases) {
        StartOptions options = readStartOptions(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(options.action, c.action) << c.args.size();
        EXPECT_EQ(options.scale, c.scale) << c.args.size();
    }
}
