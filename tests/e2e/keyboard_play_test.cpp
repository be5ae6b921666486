// A new player solves Training 1 to 3 with the keys alone (arrows, Space, Shift+Space), through
// the real program; the same clicks made with the mouse at the cells' centres give the same
// counts, dumps, sounds and effects. The keyboard game is played in this process, so the line
// source can look at the board and the cursor; the mouse game is the built quorb-script's.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board_cursor.h"
#include "engine/state.h"
#include "platform/dialog.h"
#include "tests/script/script_run.h"
#include "tools/quorb-script/script_runner.h"

namespace {

constexpr char GAME_START[] = "launch tick=2468 time=2026-12-31T12:00:00\n"
                              "expect-dialog IDD_PLAYER\n"
                              "type Kim\n"
                              "key Return\n";

// Plays the first three puzzles by the keys, and writes the same game as mouse lines.
struct KeyPlayer {
    std::deque<std::string> queued;
    std::string mouseScript = GAME_START;
    bool refused[2] = {false, false};
    bool restarted = false;
    bool checkedRestart = false;
    int cursorAfterRestart = -1;
    bool shownAfterRestart = false;

    std::vector<int> notRed() const {
        std::vector<int> cells;
        for (int i = 0; i < BOARD_CELLS; ++i)
            if (puzzleState.board.colours[i] != 0) cells.push_back(i);
        return cells;
    }

    void click(int cell, bool left) {
        if (!boardCursor.shown) queued.push_back("key Up"); // the first key only shows it
        int at = boardCursor.cell;
        for (int dx = cell % 4 - at % 4; dx != 0; dx += dx > 0 ? -1 : 1)
            queued.push_back(dx > 0 ? "key Right" : "key Left");
        for (int dy = cell / 4 - at / 4; dy != 0; dy += dy > 0 ? -1 : 1)
            queued.push_back(dy > 0 ? "key Down" : "key Up");
        queued.push_back(left ? "key Space" : "key shift+Space");
        queued.push_back("dump");
        Point centre = boardCellCentre(cell);
        mouseScript += std::string("mouse ") + (left ? "left " : "right ") +
                       std::to_string(centre.x) + " " + std::to_string(centre.y) + "\ndump\n";
    }

    // The next step, once the program has settled after the last.
    void plan() {
        if (activeDialog()) { // an intro or a congratulation, read and closed
            queued.push_back("key Escape");
            mouseScript += "key Escape\n";
            return;
        }
        if (restarted && !checkedRestart) {
            checkedRestart = true;
            cursorAfterRestart = boardCursor.cell;
            shownAfterRestart = boardCursor.shown;
        }
        int puzzle = puzzleState.puzzleIndex;
        std::vector<int> cells = notRed();
        if (puzzle == 0) {
            // Training 1: a right click is refused (a shake), a left one anywhere solves it.
            click(5, refused[0]);
            refused[0] = true;
        } else if (puzzle == 1 && !cells.empty()) {
            // Training 2: a left click turns its cell red; a right click is refused first.
            click(cells.front(), refused[1]);
            refused[1] = true;
        } else if (puzzle == 2 && !cells.empty()) {
            // Training 3: the cells in order; once, one out of order, which starts it again
            // and puts the pointer (and the cursor) on the first cell.
            if (!restarted && cells.size() >= 2) {
                restarted = true;
                click(cells.back(), true);
            } else {
                click(cells.front(), true);
            }
        }
    }

    std::optional<std::string> next() {
        if (queued.empty() && puzzleState.puzzleIndex < 3) plan();
        if (queued.empty()) return std::nullopt; // Training 4 is open: the runner closes the game
        std::string line = queued.front();
        queued.pop_front();
        return line;
    }
};

// What a player saw and heard, and the state after each click.
std::vector<std::string> trailOf(const ScriptOutput& run) {
    std::vector<std::string> trail;
    for (const std::string& event : eventTrail(run))
        if (event != "file") trail.push_back(event);
    return trail;
}

TEST(KeyboardPlay, TrainingOneToThreeByKeysIsTheGameTheMouseWouldPlay) {
    ScriptOutput byKeys;
    KeyPlayer player;
    {
        TempFolder work("quorb-keys");
        std::istringstream start(GAME_START);
        std::ostringstream out;
        byKeys.status = runScript(
            start, [&player] { return player.next(); }, out, std::cerr);
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            byKeys.lines.push_back(line);
    }
    ASSERT_EQ(byKeys.status, 0);
    ScriptOutput byMouse = runScript(player.mouseScript);
    ASSERT_EQ(byMouse.status, 0) << byMouse.errors;

    std::vector<Json> keyDumps = dumps(byKeys), mouseDumps = dumps(byMouse);
    ASSERT_GE(keyDumps.size(), 6u);
    EXPECT_EQ(keyDumps, mouseDumps);
    EXPECT_EQ(trailOf(byKeys), trailOf(byMouse));
    // All three solved, with a refused click (a shake) and a restart on the way.
    // The last click's dump comes while its congratulation is up.
    EXPECT_EQ(keyDumps.back()["puzzleIndex"], 2);
    EXPECT_EQ(keyDumps.back()["solved"][2], 1);
    std::vector<std::string> trail = trailOf(byKeys);
    for (const char* seen : {"solved 0", "solved 1", "solved 2", "effect 2", "cursor 50 50"})
        EXPECT_NE(std::find(trail.begin(), trail.end(), seen), trail.end()) << seen;
    EXPECT_TRUE(player.restarted);
    EXPECT_EQ(player.cursorAfterRestart, 0) << "the cursor went with the pointer";
    EXPECT_TRUE(player.shownAfterRestart);
}

} // namespace
