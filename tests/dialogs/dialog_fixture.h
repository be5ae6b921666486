// The fixture of every modal dialog's tests. A dialog runs its own loop, so a test drives it from
// the headless idle hook: one step each time the loop goes idle. Every test gets its own
// temporary working directory, a clean headless desktop with the game's resources and a new
// player; DialogTest makes the main window when the test asks, ViewerTest (the help viewer and
// the reward dialog) has one from the start.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/face_strip.h"
#include "engine/setup.h"
#include "engine/state.h"
#include "game_resources.h"
#include "platform/bmp.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/keys.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "players/player_files.h"
#include "tests/support/files.h"
#include "tests/support/game_state.h"
#include "tests/support/temp_folder.h"

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetGameState(1000);
        newPuzzleState();
    }
    // Also puts back any text a test replaced.
    void TearDown() override { resetGameState(); }

    // The main window at the top left of the work area, shown, as the shell makes it.
    void makeMainWindow() {
        mainWindow =
            createWindow("Quorb - Trials of Tiles", "Quorb", 396 * boardScale, 396 * boardScale);
        moveWindow(mainWindow, 0, 0);
        showWindow(mainWindow, true);
    }

    TempFolder folder{"quorb-dialogs"};
    const std::filesystem::path work = folder.path();
};

// The face strip's bitmap, which the help viewer and the reward dialog paint their banners from.
inline Surface facesBitmap() {
    Surface faces;
    ResourceData res = findResource("BITMAP", "IDB_FACES");
    EXPECT_TRUE(readBmp(res.data, res.size, faces));
    return faces;
}

// How many pixels of the w x h block at (x, y) of the client differ from the bitmap's block at
// (sx, sy); the block is cut at the client's edges, as the copy is.
inline int differingPixels(const Surface& client, int x, int y, int w, int h, const Surface& faces,
                           int sx, int sy) {
    int differ = 0;
    for (int dy = 0; dy < h && y + dy < client.height; ++dy)
        for (int dx = 0; dx < w && x + dx < client.width; ++dx)
            if (pixelAt(client, x + dx, y + dy) != pixelAt(faces, sx + dx, sy + dy)) ++differ;
    return differ;
}

// The help viewer and the reward dialog open over a main window that is already there.
class ViewerTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        mainWindow =
            createWindow("Quorb - Trials of Tiles", "Quorb - Trials of Tiles (4.0)", 396, 396);
        showWindow(mainWindow, true);
    }
};

// Runs the steps one after the other, one each time a loop goes idle; a step that returns
// false is tried again on the next idle pass. A step that never comes true, or a dialog still
// open long after the last step, fails the test and ends the dialog, so the test cannot hang.
class Steps {
  public:
    explicit Steps(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
        setHeadlessIdle([this] {
            bool last = next_ == steps_.size();
            if (++idle_ > (last ? IDLE_LIMIT_AFTER_END : IDLE_LIMIT)) {
                if (last)
                    ADD_FAILURE() << "the dialog kept running after the last step";
                else
                    ADD_FAILURE() << "the dialog was still running at step " << next_ + 1;
                if (WindowId d = activeDialog()) endDialog(d, -99);
                idle_ = 0;
                return;
            }
            if (!last && steps_[next_]()) {
                ++next_;
                idle_ = 0;
            }
        });
    }
    ~Steps() { setHeadlessIdle(nullptr); }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    bool done() const { return next_ == steps_.size(); }

  private:
    static constexpr int IDLE_LIMIT = 100000;
    static constexpr int IDLE_LIMIT_AFTER_END = 1000;
    std::vector<std::function<bool()>> steps_;
    std::size_t next_ = 0;
    int idle_ = 0;
};

// A step that lets the dialog run for a while as a player watching would: while it waits, the
// loop finds nothing to do and moves on to its next timer, so every timer tick is handled.
inline std::function<bool()> watchFor(std::uint32_t ms) {
    auto until = std::make_shared<std::uint32_t>(0);
    auto started = std::make_shared<bool>(false);
    return [until, started, ms] {
        if (!*started) {
            *started = true;
            *until = tickCount() + ms;
        }
        return tickCount() >= *until;
    };
}

// The addresses handed to the desktop's web browser, in order.
inline std::vector<std::string> openedUrls() {
    std::vector<std::string> out;
    for (const HeadlessEvent& e : headlessEvents())
        if (e.kind == "url") out.push_back(e.name);
    return out;
}

// Writes the window's picture when QUORB_PREVIEW_DIR names a folder, for a person to look at.
inline void previewWindow(WindowId window, const std::string& name) {
    const char* dir = std::getenv("QUORB_PREVIEW_DIR");
    if (!dir) return;
    EXPECT_TRUE(saveWindowPng(window, std::string(dir) + "/" + name + ".png"));
}

// A last-player file naming the player, as the game writes it.
inline void writeLastPlayerFile(const char* name) {
    std::vector<unsigned char> bytes(LAST_PLAYER_FILE_BYTES, 0);
    std::memcpy(bytes.data(), name, std::strlen(name));
    writeBytes(LAST_PLAYER_FILE_NAME, bytes);
}

// A profile the game could have saved: a new player who has reached the given puzzle.
inline std::vector<unsigned char> profileBytes(int unlockedCount = 1) {
    PuzzleState keep = puzzleState;
    newPuzzleState();
    puzzleState.unlockedCount = unlockedCount;
    unsigned char bytes[PLAYER_PROFILE_BYTES];
    savePlayerProfileBytes(bytes);
    puzzleState = keep;
    return std::vector<unsigned char>(bytes, bytes + PLAYER_PROFILE_BYTES);
}
