// The support library itself: a folder that always goes back and goes away, and a reset that
// reaches every layer. A reset that forgot a layer would let one test see another's state.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "dialogs/clue_dialog.h"
#include "dialogs/face_strip.h"
#include "dialogs/help_dialog.h"
#include "engine/board_cursor.h"
#include "engine/reward_codes.h"
#include "engine/reward_random.h"
#include "engine/state.h"
#include "movie/movie_player.h"
#include "movie/movie_view.h"
#include "movie/recorder.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/log.h"
#include "platform/window.h"
#include "players/file_write.h"
#include "players/player_dialog.h"
#include "players/player_files.h"
#include "render/board.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "tests/support/game_state.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// `made` is copied out of the inner block because the destructor runs at that block's closing
// brace. The checks after the brace therefore look at the disk once the object is gone.
TEST(TempFolder, EntersItsFolderAndLeavesNothingBehind) {
    const fs::path before = fs::current_path();
    fs::path made;
    {
        TempFolder folder("quorb-support");
        made = folder.path();
        EXPECT_EQ(fs::current_path(), folder.work());
        // No inner folder was asked for, so the folder entered and the folder made are one and the
        // same.
        EXPECT_EQ(folder.work(), folder.path());
        // Some systems name the temporary folder with a separator at its end.
        EXPECT_EQ((made.parent_path() / "").lexically_normal(),
                  (fs::temp_directory_path() / "").lexically_normal());
        // rfind with a start position of 0 can match only at the very front, so a result of 0
        // means the name begins with the prefix.
        EXPECT_EQ(made.filename().string().rfind("quorb-support-", 0), 0u) << made;
#ifndef _WIN32
        // Only its owner may look in (Windows folders have no such bits).
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
#endif
        // What a test leaves inside goes with it, folders and all.
        fs::create_directories("deep/deeper");
        // The stream is a temporary, closed at the end of this statement. No file is still open
        // when the folder is removed, which Windows would refuse.
        std::ofstream("deep/deeper/Anna.ply") << "progress";
        std::ofstream("Anna.rec") << "name";
    }
    EXPECT_EQ(fs::current_path(), before);
    // The destructor drops the error from remove_all, so a leftover folder shows up only through
    // this check.
    EXPECT_FALSE(fs::exists(made));
}

// Each object remembers the folder that was current when it was made, so nested ones must go in
// the reverse order of their making. The inner block guarantees that order here.
TEST(TempFolder, AFolderInsideIsEnteredAndTheNestedOnesUnwindInTurn) {
    const fs::path before = fs::current_path();
    TempFolder outer("quorb-support", "work");
    EXPECT_EQ(outer.work(), outer.path() / "work");
    EXPECT_EQ(fs::current_path(), outer.work());
    fs::path inner;
    {
        TempFolder second("quorb-support");
        inner = second.path();
        // Both objects use the same prefix, so only the random letters after it keep the two
        // folders apart.
        EXPECT_NE(inner, outer.path());
        EXPECT_EQ(fs::current_path(), inner);
    }
    EXPECT_FALSE(fs::exists(inner));
    // The way back leads to the outer object's work folder, one step, not to the folder the test
    // began in.
    EXPECT_EQ(fs::current_path(), outer.work());
    EXPECT_NE(before, outer.work());
}

// Every layer's records as a test would leave them, then as a new process has them.
TEST(ResetGameState, PutsEveryLayerBackAsAFreshProcessHasIt) {
    // Entered before anything else, so a file written under a relative name by the steps below
    // lands here and goes with the folder.
    TempFolder folder("quorb-support");
    // What the generators give unseeded, with the reward multiplier a new process starts with.
    resetGameState(0);
    seedPuzzleRandom(1);
    const int firstDraw = puzzleRandom();
    // Seeding again puts the puzzle generator back at the start. The reward draw is then taken
    // under the same conditions as the one compared with it after the reset.
    seedPuzzleRandom(1);
    const std::int32_t firstRewardDraw = rewardRandomNext();

    mainWindow = createWindow("Quorb - Trials of Tiles", "Quorb", 396, 396);
    setHeadlessTick(5000);
    logError("BAD-BAD-WRITE");
    boardScale = 2;
    boardTop = 30;
    boardGeometry.width = 1;
    BackBuffer = makeSurface(4, 4);
    puzzleState.clickCount = 17;
    clickState = ClickState{1, 5, 1, 1, 0x123456, 1, MoveInvalid};
    maxColour = 1;
    // Some fresh values are not zero: introPending starts at 1 and maxColour at 4. The value
    // planted has to differ from the fresh one, or the check after the reset would prove nothing.
    introPending = 0;
    boardCursor.cell = 9;
    boardCursor.shown = true;
    rewardRandomSeed(12345);
    setRewardText("a week in the lab");
    clueTextCursor = 12;
    // The fresh topic is COMMAND_HELP_FIRST itself, so a later topic is planted.
    currentHelpTopic = COMMAND_HELP_FIRST + 2;
    faceClickSoundPending = false;
    FaceSequence.count = 3;
    std::strcpy(playerName, "Anna");
    playerSettings.scale = 2;
    profileLoad.state = ProfileState::Damaged;
    lastWriteProblem = FileProblem::NoRoom;
    folderIsTheGames = false;
    std::strcpy(chosenName, "Anna");
    std::strcpy(playerList[0], "Anna");
    movieState.recording = 1;
    std::strcpy(movieState.movieName, "Anna_20261231_061500");
    moviePlayback.clicks = 4;
    movieWindow = mainWindow;
    movieLayout.clientWidth = 700;
    ShellState = SHELL_REOPEN;
    minimised = 1;
    displayMetrics.bitsPerPixel = 16;

    // The reset clears mainWindow, so the id is kept here to ask afterwards whether that window
    // still exists.
    const WindowId oldWindow = mainWindow;
    // 1000 is neither the 5000 set above nor the default 0, so the tick check shows that the
    // argument itself reached the clock.
    resetGameState(1000);

    // platform
    EXPECT_EQ(tickCount(), 1000u);
    EXPECT_EQ(logErrorCount, 0);
    EXPECT_STREQ(logLastError, "");
    EXPECT_TRUE(headlessEvents().empty());
    EXPECT_FALSE(windowExists(oldWindow));
    // render
    EXPECT_EQ(mainWindow, 0);
    EXPECT_EQ(boardScale, 1);
    EXPECT_EQ(boardTop, 0);
    EXPECT_EQ(boardGeometry.width, BoardGeometry{}.width);
    EXPECT_TRUE(BackBuffer.pixels.empty());
    // engine
    const PuzzleState fresh{};
    // Comparing the bytes covers the whole record, so a field added to PuzzleState is checked
    // without a new line here.
    EXPECT_EQ(std::memcmp(&puzzleState, &fresh, sizeof puzzleState), 0);
    EXPECT_EQ(clickState.live, 0);
    EXPECT_EQ(clickState.leftButton, 0);
    EXPECT_EQ(clickState.clickCell, 0);
    EXPECT_EQ(clickState.sampledPixel, 0u);
    EXPECT_EQ(clickState.ruleResult, MoveValid);
    EXPECT_EQ(maxColour, 4);
    EXPECT_EQ(introPending, 1);
    // This draw has to come before the seeding on the next line, which would hide a generator the
    // reset had left alone.
    EXPECT_EQ(puzzleRandom(), firstDraw) << "the generator is unseeded again";
    seedPuzzleRandom(1);
    EXPECT_EQ(rewardRandomNext(), firstRewardDraw) << "and so is RewardRandom's multiplier";
    EXPECT_STREQ(rewardText, "");
    EXPECT_EQ(boardCursor.cell, 0);
    EXPECT_FALSE(boardCursor.shown);
    // dialogs
    EXPECT_EQ(clueTextCursor, 0);
    EXPECT_EQ(currentHelpTopic, COMMAND_HELP_FIRST);
    EXPECT_TRUE(faceClickSoundPending);
    EXPECT_EQ(FaceSequence.count, 0);
    // players
    EXPECT_STREQ(playerName, "");
    EXPECT_EQ(playerSettings.scale, 0);
    EXPECT_EQ(profileLoad.state, ProfileState::New);
    EXPECT_EQ(lastWriteProblem, FileProblem::None);
    EXPECT_TRUE(folderIsTheGames);
    EXPECT_STREQ(chosenName, "");
    EXPECT_STREQ(playerList[0], "");
    // movie
    EXPECT_EQ(movieState.recording, 0);
    EXPECT_STREQ(movieState.movieName, "");
    EXPECT_EQ(moviePlayback.clicks, 0);
    EXPECT_EQ(movieWindow, 0);
    EXPECT_EQ(movieLayout.clientWidth, 0);
    // shell
    EXPECT_EQ(ShellState, SHELL_QUIT);
    EXPECT_EQ(minimised, 0);
    EXPECT_EQ(displayMetrics.bitsPerPixel, 0);
}

} // namespace
