// A fresh game for every test: a board-sized main window, a new player, empty records.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/click.h"
#include "engine/puzzles.h"
#include "engine/rules.h"
#include "engine/setup.h"
#include "engine/state.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "render/render_log.h"
#include "tests/support/game_state.h"

using Cells = std::array<int, BOARD_CELLS>;

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGameState(1000);
        mainWindow = createWindow("Quorb - Trials of Tiles", "Quorb", 396, 396);
        installRenderLog();
        newPuzzleState();
        forgetRecords();
    }
    void TearDown() override {
        destroyWindow(mainWindow);
        mainWindow = 0;
    }

    static void forgetRecords() {
        drawCellCalls.clear();
        effectCalls.clear();
        clearHeadlessEvents();
        validateWindow(mainWindow);
    }

    // Sets up a puzzle from a known point of the random sequence, as the menu does.
    static void startPuzzle(int index, std::uint32_t seed = 7) {
        puzzleState.puzzleIndex = index;
        puzzleState.clickCount = 0;
        seedPuzzleRandom(seed);
        setupPuzzle();
        forgetRecords();
    }

    static void layBoard(const Cells& tiles, const Cells& colours) {
        for (int i = 0; i < BOARD_CELLS; ++i) {
            puzzleState.board.tiles[i] = tiles[i];
            puzzleState.board.colours[i] = colours[i];
        }
    }
    static Cells homeTiles() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}; }
    static Cells allColours(int c) {
        Cells cells;
        cells.fill(c);
        return cells;
    }
    static Cells tiles() {
        Cells cells;
        for (int i = 0; i < BOARD_CELLS; ++i)
            cells[i] = puzzleState.board.tiles[i];
        return cells;
    }
    static Cells colours() {
        Cells cells;
        for (int i = 0; i < BOARD_CELLS; ++i)
            cells[i] = puzzleState.board.colours[i];
        return cells;
    }

    // A click in the middle of a cell, as the window reports it.
    static void click(int cell, bool left) {
        clickState.leftButton = left ? 1 : 0;
        handleClick((cell % 4) * 99 * boardScale + 50 * boardScale,
                    (cell / 4) * 99 * boardScale + 50 * boardScale);
    }

    static std::vector<std::string> sounds() {
        std::vector<std::string> names;
        for (const HeadlessEvent& e : headlessEvents()) {
            if (e.kind == "sound") names.push_back(e.name);
        }
        return names;
    }

    // The values a fresh generator seeded with seed gives, after skipping some.
    static std::vector<int> drawsAfter(std::uint32_t seed, int skip, int count) {
        seedPuzzleRandom(seed);
        for (int i = 0; i < skip; ++i)
            puzzleRandom();
        std::vector<int> values;
        for (int i = 0; i < count; ++i)
            values.push_back(puzzleRandom());
        return values;
    }
};
