// Each case runs the game in a fresh working directory on a fresh headless desktop, with the
// shell's dialogs pointed at recorders, and acts through the idle hook of the message loops.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/state.h"
#include "tests/support/temp_folder.h"

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs each step on an idle pass of whatever loop is running, one step a pass; when the
    // steps are done the main window is closed. A run that never ends fails.
    void setSteps(std::vector<std::function<void()>> steps);
    // The player of the next window: the last-player file names them.
    void usePlayer(const char* name);
    // Writes a profile for the player, starting from a new player's values.
    void writeProfile(const char* name, const std::function<void()>& change);

    TempFolder folder{"quorb-shell"};
    const std::string workDir = folder.path().string();
    std::vector<std::function<void()>> steps;
    std::size_t nextStep = 0;
    int idlePasses = 0;
};

// What the recorders saw: "player", "clue <puzzleIndex>", "help <command>".
extern std::vector<std::string> dialogCalls;
extern int playerDialogResult;

long fileSize(const std::string& path);
