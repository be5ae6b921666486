// Random play, step after step: clicks anywhere with either button, puzzle choices from the menu,
// the Final Exam's timer and the clue and help commands, with the state checked after every
// step. The short run here goes with every test run; `make soak` runs a million steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

#include "engine/click.h"
#include "engine/puzzles.h"
#include "engine/setup.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "players/player_files.h"
#include "shell/main_window.h"
#include "tests/fuzz/state_checks.h"

namespace {

int solves = 0;

void noDialog() {}
void noReward(std::string_view) {}
void noHelp(int) {}
int noPlayerDialog() {
    return 1;
}
void countSolve(int) {
    ++solves;
}

long stepsFromEnvironment() {
    const char* text = std::getenv("QUORB_SOAK_STEPS");
    long steps = text ? std::strtol(text, nullptr, 10) : 0;
    return steps > 0 ? steps : 20000;
}

std::uint32_t seedFromEnvironment() {
    const char* text = std::getenv("QUORB_SOAK_SEED");
    return text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 20261231u;
}

// Drops what piled up for windows that never run a loop here.
void forgetQueued() {
    Message message;
    for (int i = 0; i < 100000 && peekMessage(message); ++i) {
    }
    clearHeadlessEvents();
}

TEST(Soak, RandomPlayKeepsEveryValueInRange) {
    resetHeadless(1000);
    solvingDialogs = {noDialog, noReward, noDialog};
    shellDialogs = {noPlayerDialog, noDialog, noHelp};
    puzzleSolved = countSolve;
    solves = 0;
    // No window: the soak measures the game's logic, and drawing a board every click would
    // make a million steps take hours.
    mainWindow = 0;
    std::memset(playerName, 0, sizeof playerName);
    resetPlayer();
    ASSERT_EQ(puzzleStateProblem(puzzleState), nullptr);

    const long steps = stepsFromEnvironment();
    const std::uint32_t seed = seedFromEnvironment();
    std::mt19937 random(seed);
    std::uint32_t tick = 1000;
    long clicks = 0, choices = 0, examTicks = 0;
    for (long step = 0; step < steps; ++step) {
        int roll = static_cast<int>(random() % 100);
        if (roll < 85) {
            // Anywhere in the client area and a little past it, either button.
            int span = 396 * boardScale + 40;
            clickState.leftButton = static_cast<int>(random() % 2);
            handleClick(static_cast<int>(random() % span) - 20,
                        static_cast<int>(random() % span) - 20);
            ++clicks;
        } else if (roll < 93) {
            routeCommand(COMMAND_PUZZLE_FIRST + static_cast<int>(random() % PUZZLE_COUNT), 0);
            ++choices;
        } else if (roll < 97) {
            // The timer only runs in the Final Exam, so the soak spends time there too.
            if (random() % 4 == 0) routeCommand(COMMAND_PUZZLE_FIRST + finalExamIndex(), 0);
            tick += 1 + random() % 60000;
            setHeadlessTick(tick);
            finalExamTick();
            ++examTicks;
        } else if (roll < 99) {
            int commands[] = {COMMAND_CLUES, COMMAND_HELP_FIRST, COMMAND_HELP_LAST};
            routeCommand(commands[random() % 3], 0);
        } else {
            boardScale = boardScale == 1 ? 2 : 1;
        }
        const char* problem = puzzleStateProblem(puzzleState);
        if (problem) {
            FAIL() << problem << " after step " << step << " (seed " << seed << ", puzzle "
                   << puzzleState.puzzleIndex << ")";
        }
        if (step % 1024 == 0) forgetQueued();
    }
    std::printf("soaked: %ld steps (%ld clicks, %ld puzzle choices, %ld exam ticks), %d solves, "
                "seed %u\n",
                steps, clicks, choices, examTicks, solves, seed);
    puzzleSolved = nullptr;
}

} // namespace
