// Each test runs in a fresh folder of its own, inside a holder folder, so a test can also see
// that nothing was written next to its working directory, and from a freshly started game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/game_state.h"
#include "tests/support/temp_folder.h"

class WorkDirTest : public ::testing::Test {
  protected:
    // A freshly started program: everything zero, nothing logged.
    void SetUp() override { resetGameState(); }

    TempFolder folder{"quorb-players", "work"};
    const std::filesystem::path holder = folder.path(); // parent of the working directory
    const std::filesystem::path work = folder.work();   // the working directory itself
};

// The names in the working directory.
std::set<std::string> folderNames();
