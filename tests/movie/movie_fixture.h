// The movie tests' fixtures: a fresh working directory with a clean headless desktop and no
// movie going (MovieFolderTest), and on top of it a freshly started program with Anna playing in
// a main window (RecorderTest).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/state.h"
#include "movie/commentary_dialog.h"
#include "movie/recorder.h"
#include "platform/cursor.h"
#include "platform/headless/headless.h"
#include "platform/log.h"
#include "platform/window.h"
#include "players/player_files.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "tests/support/files.h"
#include "tests/support/game_state.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

// Where the main window sits on the screen.
constexpr int WINDOW_X = 200;
constexpr int WINDOW_Y = 100;
// What the movie of Anna's recordings is called: her name and 06:15:00 UTC.
inline const std::string ANNAS_MOVIE = "Anna_20261231_061500";

inline std::string record(int kind, int a1, int a2 = 0, int a3 = 0) {
    char text[40];
    std::snprintf(text, sizeof text, "00000 %04d %04d %04d %04d 0000\r\n", kind, a1, a2, a3);
    return text;
}

// Stands in for the commentary dialog where a test only counts its openings.
inline int dialogOpened = 0;
inline void countDialog() {
    ++dialogOpened;
}

class MovieFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { resetGameState(1000); }
    void TearDown() override { resetGameState(); }

    TempFolder folder{"quorb-movie"};
    const fs::path work = folder.path();
};

class RecorderTest : public MovieFolderTest {
  protected:
    void SetUp() override {
        MovieFolderTest::SetUp();
        setHeadlessSystemTime({2026, 12, 4, 31, 6, 15, 0, 0});
        openCommentaryDialog = runCommentaryDialog;
        dialogOpened = 0;
        enterAs("Anna");
        openMainWindow();
    }

    void TearDown() override {
        openCommentaryDialog = runCommentaryDialog;
        MovieFolderTest::TearDown();
    }

    static void enterAs(const char* name) {
        writeLastPlayer(name);
        loadPlayer();
    }

    static void openMainWindow() {
        mainWindow =
            createWindow("Quorb - Trials of Tiles", "Quorb", 396 * boardScale, 396 * boardScale);
        moveWindow(mainWindow, WINDOW_X, WINDOW_Y);
    }

    // The pointer at a client position of the main window.
    static void pointAt(int x, int y) { setCursorPos(clientToScreen(mainWindow, {x, y})); }

    static std::string profileImage() {
        unsigned char bytes[PLAYER_PROFILE_BYTES];
        savePlayerProfileBytes(bytes);
        return std::string(reinterpret_cast<const char*>(bytes), PLAYER_PROFILE_BYTES);
    }

    static std::string events() { return fileText(ANNAS_MOVIE + ".cap"); }
};
