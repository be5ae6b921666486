// The whole start of a game through the real player and clue dialogs, as a new player meets it.
#include "dialogs/clue_dialog.h"
#include "dialogs/help_dialog.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "players/player_dialog.h"
#include "shell/main_window.h"
#include "shell/quorb_main.h"
#include "tests/shell/shell_fixture.h"

TEST_F(ShellTest, NewPlayerNamesThemselvesReadsTheIntroAndAsksForHints) {
    // The real dialogs go in before quorbMain runs, so the steps below must answer each one as a
    // player would.
    shellDialogs = ShellDialogs{runPlayerDialog, runClueDialog, showHelpDialog};
    // Each step waits for its moment: it returns true once it has acted.
    std::vector<std::function<bool()>> script = {
        [] {
            if (!headlessDialog("IDD_PLAYER")) return false;
            headlessType("Zed");
            headlessKey(KEY_ENTER);
            return true;
        },
        [] { return headlessDialog("IDD_PUZZLE") && headlessPress(COMMAND_OK); },
        [] {
            // F1 needs the board's window, and the intro must be gone first. Returning false
            // leaves this step to be tried again on a later pass.
            if (activeDialog() || !mainWindow) return false;
            headlessKey(KEY_F1, 0, mainWindow);
            return true;
        },
        [] { return headlessDialog("IDD_PUZZLE") && headlessPress(COMMAND_OK); },
        [] {
            if (activeDialog()) return false;
            headlessCloseBox(mainWindow);
            return true;
        },
    };
    std::size_t next = 0;
    int passes = 0;
    setHeadlessIdle([&] {
        // A step whose moment never comes would keep the message loop running for good. After
        // 20000 passes the test fails, names the step and quits.
        if (++passes > 20000) {
            ADD_FAILURE() << "stuck after " << next << " steps";
            setHeadlessIdle(nullptr);
            postQuitMessage(0);
            return;
        }
        // At most one step acts in a pass, and the bounds check comes first because idle passes
        // continue after the last step.
        if (next < script.size() && script[next]()) ++next;
    });
    EXPECT_EQ(quorbMain(), 0);
    EXPECT_EQ(next, script.size());
    std::vector<std::string> opened;
    for (const HeadlessEvent& e : headlessEvents())
        if (e.kind == "dialog-open") opened.push_back(e.name);
    // The first IDD_PUZZLE is the intro, the second the one F1 opened.
    EXPECT_EQ(opened, (std::vector<std::string>{"IDD_PLAYER", "IDD_PUZZLE", "IDD_PUZZLE"}));
    EXPECT_EQ(fileSize("Quorb.rec"), 20);
    EXPECT_EQ(fileSize("Zed.ply"), 556);
}
