// A fresh game on a fresh headless desktop for each shell test.
#include "tests/shell/shell_fixture.h"

#include <filesystem>

#include "platform/headless/headless.h"
#include "players/player_files.h"
#include "shell/main_window.h"
#include "tests/support/game_state.h"

// Resets the game for each shell test, swaps the dialogs for recorders and drives the message
// loops from an idle hook. Recorders append to dialogCalls in call order, and playerDialogResult
// is the player dialog's answer. Files and steps must be set up before the loop starts, since the
// hook closes the main window when the steps run out.
std::vector<std::string> dialogCalls;
int playerDialogResult = 1;

namespace {
constexpr int MAX_IDLE_PASSES = 20000;

int recordPlayerDialog() {
    dialogCalls.emplace_back("player");
    return playerDialogResult;
}
void recordClueDialog() {
    dialogCalls.push_back("clue " + std::to_string(puzzleState.puzzleIndex));
}
void recordHelpDialog(int command) {
    dialogCalls.push_back("help " + std::to_string(command));
}
} // namespace

long fileSize(const std::string& path) {
    // With an error code, a missing file gives -1 instead of an exception.
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    return error ? -1 : static_cast<long>(size);
}

void ShellTest::SetUp() {
    resetGameState(1000);
    dialogCalls.clear();
    playerDialogResult = 1;
    shellDialogs = ShellDialogs{recordPlayerDialog, recordClueDialog, recordHelpDialog};
}

void ShellTest::TearDown() {
    resetGameState();
}

void ShellTest::setSteps(std::vector<std::function<void()>> list) {
    steps = std::move(list);
    nextStep = 0;
    idlePasses = 0;
    setHeadlessIdle([this] {
        if (++idlePasses > MAX_IDLE_PASSES) {
            ADD_FAILURE() << "the run did not end; " << nextStep << " steps done";
            setHeadlessIdle(nullptr);
            postQuitMessage(0);
            return;
        }
        if (nextStep < steps.size()) {
            // The index moves on before the step is called, so a loop started inside a step goes
            // on with the next one.
            steps[nextStep++]();
        } else if (mainWindow && windowExists(mainWindow)) {
            headlessCloseBox(mainWindow);
        }
    });
}

void ShellTest::usePlayer(const char* name) {
    ASSERT_TRUE(writeLastPlayer(name));
}

void ShellTest::writeProfile(const char* name, const std::function<void()>& change) {
    std::snprintf(playerName, sizeof playerName, "%s", name);
    profileLoad = ProfileLoad{};
    resetPlayer();
    change();
    ASSERT_TRUE(savePlayer(""));
}
