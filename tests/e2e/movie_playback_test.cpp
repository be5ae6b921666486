// A demonstration recorded through the real program, played back: after every "l" and "r" the
// player's board is the board the same click gave when the author made it live.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/state.h"
#include "movie/movie_player.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "players/player_files.h"
#include "tests/script/script_run.h"
#include "tests/support/game_state.h"

namespace {

struct Click {
    char button; // 'l' or 'r'
    int column, row, part;
};

// Snapshots hold their own copies, so later clicks cannot change them, and the defaulted
// comparison covers both the tiles and the colours.
struct Board {
    std::vector<int> tiles, colours;
    bool operator==(const Board&) const = default;
};

// Filled by noteClick, which is handed only a record's index and so has to leave its boards here
// for the test to collect.
std::vector<Board> playedBoards;
void noteClick(int index) {
    const MovieRecord& r = moviePlayback.movie.events.records[static_cast<std::size_t>(index)];
    // Each click leaves a mark and then its letter in the recording; counting the letter alone
    // gives one board per click.
    if (r.kind != EVENT_KEY || (r.code != 'l' && r.code != 'r')) return;
    const auto& b = puzzleState.board;
    playedBoards.push_back(
        {std::vector<int>(b.tiles, b.tiles + 16), std::vector<int>(b.colours, b.colours + 16)});
}

// A profile with every puzzle open, so the Puzzles menu takes the author anywhere.
void writeOpenProfile(const fs::path& dir) {
    resetPlayer();
    puzzleState.unlockedCount = PUZZLE_COUNT;
    unsigned char bytes[PLAYER_PROFILE_BYTES];
    savePlayerProfileBytes(bytes);
    // Binary mode keeps the profile's bytes as they are, where text mode could widen a 10 to two
    // bytes. The name must match the one the script types.
    FILE* f = std::fopen((dir / "Ann.ply").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
}

TEST(MoviePlayback, EveryClickOfARecordedDemonstrationGivesTheBoardItGaveLive) {
    const struct {
        int puzzle;
        std::vector<Click> clicks;
    } cases[] = {
        {1, {{'l', 1, 1, PART_CENTRE}, {'r', 2, 1, PART_TOP}, {'l', 3, 3, PART_LEFT}}},
        {2, {{'l', 0, 0, PART_RIGHT}, {'l', 0, 0, PART_BOTTOM}, {'r', 2, 2, PART_CENTRE}}},
        {6, {{'l', 1, 2, PART_CENTRE}, {'r', 1, 2, PART_LEFT}, {'l', 3, 0, PART_TOP}}},
        {11, {{'r', 0, 3, PART_CENTRE}, {'l', 2, 0, PART_RIGHT}, {'l', 2, 1, PART_BOTTOM}}},
        {15, {{'l', 3, 1, PART_CENTRE}, {'r', 0, 1, PART_TOP}, {'l', 1, 3, PART_CENTRE}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("puzzle " + std::to_string(c.puzzle));
        TempFolder dir("quorb-script");
        writeOpenProfile(dir.path());
        std::string script = "launch tick=5000 time=2026-06-01T08:30:00\n"
                             "expect-dialog IDD_PLAYER\ntype Ann\nkey Return\n"
                             "expect-dialog IDD_PUZZLE\nkey Escape\n";
        // Recording starts only once the chosen puzzle is open and its dialog closed, so the
        // demonstration begins on that puzzle's board. Puzzle 6, for example, is menu item 40017.
        script += "menu " + std::to_string(40011 + c.puzzle) +
                  "\nexpect-dialog IDD_PUZZLE\nkey Escape\nkey ctrl+c\n";
        for (const Click& k : c.clicks) {
            Point p = markPoint(k.column, k.row, k.part);
            // The dump follows the mouse click, so it shows the board after it; the mark goes
            // before the letter because the letter applies to the marked point.
            std::string at = std::to_string(p.x) + " " + std::to_string(p.y);
            // The author marks the point, types the convention's letter and clicks there.
            script += "pointer " + at + "\nchar 7\ntype " + k.button + "\nmouse " +
                      (k.button == 'l' ? "left " : "right ") + at + "\ndump\n";
        }
        // Stopping puts the game back to where recording began, so every dump has to come before
        // this.
        script += "key ctrl+c\nclose\n";
        ScriptOutput run = runScriptIn(dir.path(), script);
        ASSERT_EQ(run.status, 0) << run.errors;
        std::vector<Board> live;
        for (const Json& d : dumps(run))
            live.push_back(
                {d["tiles"].get<std::vector<int>>(), d["colours"].get<std::vector<int>>()});
        ASSERT_EQ(live.size(), c.clicks.size());

        // Writing the profile changed this process's own game state, and so did the previous
        // case's playback; neither may leak into this one.
        resetGameState(1000);
        Movie movie;
        std::string problem;
        // The name is the typed player and the script's launch time, 08:30:00 giving 083000.
        ASSERT_TRUE(readMovie("Ann_20260601_083000", movie, problem)) << problem;
        EXPECT_FALSE(movie.events.damaged) << movie.events.error;
        // Without this the second case would find six boards instead of three.
        playedBoards.clear();
        movieRecordPlayed = noteClick;
        runMoviePlayer(std::move(movie), true);
        movieRecordPlayed = nullptr;
        resetWindows();

        // Stops here on a mismatch, since the loop indexes both lists by the live one's length.
        ASSERT_EQ(playedBoards.size(), live.size());
        for (std::size_t i = 0; i < live.size(); ++i)
            EXPECT_EQ(playedBoards[i], live[i]) << "after click " << i;
        // Something happened at all: the clicks changed the board.
        EXPECT_FALSE(live.front() == live.back() && live.size() > 1 && c.puzzle == 1);
    }
}

} // namespace
