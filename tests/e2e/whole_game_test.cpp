// A new player plays the whole game through the real program, from the player dialog to the
// reward dialog, in one quorb-script run. The script is written by playing: the runner runs
// in-process with a line source that looks at the game after each step and chooses the next
// click with the solve strategies. The headless program is the same for the same start tick and
// time, so the built quorb-script then plays the written script to the same end.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/setup.h"
#include "platform/dialog.h"
#include "tests/script/script_run.h"
#include "tests/solve/strategies.h"
#include "tools/quorb-script/script_runner.h"

namespace {

constexpr char GAME_START[] = "launch tick=4321 time=2026-12-31T12:00:00\n"
                              "expect-dialog IDD_PLAYER\n"
                              "type Zed\n"
                              "key Return\n";

// The strategies run on a thread of their own, taking turns with the program: the program's
// idle hook asks for a line and waits while the strategy looks at the game and clicks; a click
// hands its line over and waits until the program has done it and settled again. Only one of
// the two runs at a time, so the strategy reads the game's state as a player would see it.
struct Turns {
    std::mutex mutex;
    std::condition_variable changed;
    bool strategysTurn = false;
    bool strategyDone = false;
    bool quit = false;
    std::optional<std::string> line;
} turns;

void waitForStrategysTurn(std::unique_lock<std::mutex>& lock) {
    turns.changed.wait(lock, [] { return turns.strategysTurn; });
}

// The strategy's click: one mouse line for the program.
void clickThroughProgram(int x, int y, bool left) {
    std::unique_lock<std::mutex> lock(turns.mutex);
    if (turns.quit) return;
    turns.line = std::string("mouse ") + (left ? "left " : "right ") + std::to_string(x) + " " +
                 std::to_string(y);
    turns.strategysTurn = false;
    turns.changed.notify_all();
    waitForStrategysTurn(lock);
}

// The program paints the board itself before it settles.
void boardAlreadyShown() {}

void playPuzzlesInOrder() {
    {
        std::unique_lock<std::mutex> lock(turns.mutex);
        waitForStrategysTurn(lock);
    }
    for (;;) {
        if (turns.quit || ::testing::Test::HasFailure()) break;
        int k = puzzleState.puzzleIndex;
        if (isFinalExam(k) || puzzleState.solved[k] == 1) break; // the Final Exam waits
        Play play;
        play.index = k;
        play.done = goalReached(boardNow());
        if (!play.done) solvePuzzle(play);
        // A scramble that lands on the goal is solved by the first valid click.
        if (!turns.quit && puzzleState.puzzleIndex == k) {
            Play finish = play;
            finish.done = false;
            solveByLooking(finish);
        }
        if (!turns.quit && puzzleState.puzzleIndex == k) {
            ADD_FAILURE() << "puzzle " << k << " not solved in " << play.clicks << " clicks";
            break;
        }
    }
    std::lock_guard<std::mutex> lock(turns.mutex);
    turns.strategyDone = true;
    turns.strategysTurn = false;
    turns.line.reset();
    turns.changed.notify_all();
}

std::optional<std::string> askStrategy() {
    std::unique_lock<std::mutex> lock(turns.mutex);
    if (turns.strategyDone) return std::nullopt;
    turns.line.reset();
    turns.strategysTurn = true;
    turns.changed.notify_all();
    turns.changed.wait(lock, [] { return !turns.strategysTurn; });
    return turns.line;
}

struct Writer {
    std::vector<std::string> lines;
    bool escapeNext = false;
    bool rewardSeen = false;
    bool rewardShown = false;
} writer;

// The clock readings the game seeded its random numbers from, as the page's test needs them.
std::vector<std::uint32_t> seedTicks;

void noteSeed(std::uint32_t tick) {
    seedTicks.push_back(tick);
}

std::optional<std::string> written(std::string line) {
    writer.lines.push_back(line);
    return line;
}

// The next line of the game, chosen from what the program shows now.
std::optional<std::string> nextLine() {
    if (writer.escapeNext) {
        writer.escapeNext = false;
        return written("key Escape");
    }
    if (headlessDialog("IDD_REWARD") != 0) {
        if (writer.rewardShown) return std::nullopt; // the end: the runner closes it all
        if (writer.rewardSeen) {
            writer.rewardShown = true;
            return written("dump-dialog");
        }
        writer.rewardSeen = true;
        return written("expect-dialog IDD_REWARD");
    }
    if (headlessDialog("IDD_PUZZLE") != 0) {
        // An intro or a congratulation: read, then closed.
        writer.escapeNext = true;
        return written("expect-dialog IDD_PUZZLE");
    }
    if (activeDialog() != 0) {
        ADD_FAILURE() << "an unexpected dialog " << dialogTemplateName(activeDialog());
        return std::nullopt;
    }
    if (puzzleState.allSolved == 1) return std::nullopt;
    if (std::optional<std::string> click = askStrategy()) return written(*click);
    // The Final Exam solves itself as time goes by.
    if (isFinalExam(puzzleState.puzzleIndex) && puzzleState.solved[finalExamIndex()] == 0)
        return written("wait 1000");
    ADD_FAILURE() << "nothing left to do at puzzle " << puzzleState.puzzleIndex;
    return std::nullopt;
}

std::size_t tadas(const std::vector<Json>& sounds) {
    std::size_t n = 0;
    for (const Json& s : sounds)
        n += s["name"] == "IDS_TADA";
    return n;
}

TEST(WholeGame, ANewPlayerSolvesEveryPuzzleAndGetsTheReward) {
    // Writing the script, by playing in this process.
    std::string script;
    {
        TempFolder work("quorb-script");
        solveHooks = {clickThroughProgram, boardAlreadyShown};
        randomSeeded = noteSeed;
        std::thread strategy(playPuzzlesInOrder);
        std::istringstream start(GAME_START);
        // A line the program cannot do ends this process with the runner's message on stderr.
        std::ostringstream out;
        int status = runScript(start, nextLine, out, std::cerr);
        {
            std::lock_guard<std::mutex> lock(turns.mutex);
            turns.quit = true;
            turns.strategysTurn = true;
            turns.changed.notify_all();
        }
        strategy.join();
        randomSeeded = nullptr;
        ASSERT_EQ(status, 0);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(writer.rewardSeen) << "the game ended without the reward dialog";
        // Each puzzle's intro and congratulation were read and closed by the script.
        int clues = 0, waits = 0;
        for (const std::string& line : writer.lines) {
            clues += line == "expect-dialog IDD_PUZZLE";
            waits += line == "wait 1000";
        }
        EXPECT_EQ(clues, 2 * PUZZLE_COUNT);
        EXPECT_GE(waits, 60) << "the Final Exam takes minutes of waiting";
        script = GAME_START;
        for (const std::string& line : writer.lines)
            script += line + "\n";
    }
    // The page's test plays the same script in the browser, its clock reading what the
    // program's read when it seeded.
    if (const char* keep = std::getenv("QUORB_WHOLE_GAME_SCRIPT")) {
        std::ofstream file(keep, std::ios::binary);
        for (std::uint32_t tick : seedTicks)
            file << "# seeded at tick " << tick << "\n";
        file << script;
        ASSERT_TRUE(file.flush()) << "cannot write " << keep;
    }

    // Playing it again through the built program.
    TempFolder dir("quorb-script");
    ScriptOutput run = runScriptIn(dir.path(), script);
    ASSERT_EQ(run.status, 0) << run.errors;
    std::vector<Json> solved = eventsOf(run, "solved");
    ASSERT_EQ(solved.size(), static_cast<std::size_t>(PUZZLE_COUNT));
    for (int k = 0; k < PUZZLE_COUNT; ++k)
        EXPECT_EQ(solved[static_cast<std::size_t>(k)]["puzzleIndex"], k);

    // The ending: five fanfares after the last congratulation, then the reward dialog.
    std::vector<std::string> trail = eventTrail(run);
    std::size_t reward = 0, lastClue = 0, fanfaresBetween = 0, fanfares = 0;
    for (std::size_t i = 0; i < trail.size(); ++i) {
        if (trail[i] == "dialog-open IDD_REWARD" && reward == 0) reward = i;
        if (trail[i] == "dialog-open IDD_PUZZLE" && reward == 0) lastClue = i;
    }
    ASSERT_GT(reward, 0u) << "no reward dialog";
    std::vector<Json> shown = eventsOf(run, "dialog");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["name"], "IDD_REWARD");
    EXPECT_EQ(shown[0]["caption"], "You've solved Quorb - Trials of Tiles - 4.0");
    for (std::size_t i = 0; i < trail.size(); ++i) {
        if (trail[i] != "sound IDS_TADA") continue;
        ++fanfares;
        if (i > lastClue && i < reward) ++fanfaresBetween;
    }
    EXPECT_EQ(fanfaresBetween, 5u);
    EXPECT_EQ(fanfares, static_cast<std::size_t>(PUZZLE_COUNT) + 5u);
    EXPECT_EQ(tadas(eventsOf(run, "sound")), fanfares);

    // The profile the program saved on its way out.
    std::vector<unsigned char> profile = fileBytes(dir.path() / "Zed.ply");
    ASSERT_EQ(profile.size(), 556u);
    for (int k = 0; k < PUZZLE_COUNT; ++k)
        EXPECT_EQ(wordAt(profile, 252 + 4 * k), 1) << "puzzle " << k;
    EXPECT_EQ(wordAt(profile, 372), 1) << "allSolved";
}

// The line source's own failures: a line that does not read well stops the run where it came.
TEST(LineSourceDeathTest, ABadLineFromTheSourceFailsTheRunAtItsNumber) {
    TempFolder work("quorb-script");
    EXPECT_EXIT(
        {
            std::istringstream start("launch\nexpect-dialog IDD_PLAYER\n");
            std::ostringstream out;
            int asked = 0;
            runScript(
                start,
                [&asked]() -> std::optional<std::string> {
                    return ++asked == 1 ? "type Ivy" : "jump 3";
                },
                out, std::cerr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "quorb-script: line 4: unknown command 'jump'");
}

} // namespace
