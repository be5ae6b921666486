// A fresh game for every dialog test: its own temporary working directory, a clean headless
// desktop with the game's resources, a board-sized main window and a new player.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "dialogs/face_strip.h"
#include "engine/setup.h"
#include "engine/state.h"
#include "game_resources.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "players/player_files.h"

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        char pattern[] = "/tmp/quorb-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        work = pattern;
        std::filesystem::current_path(work);

        registerGameResources();
        resetWindows();
        resetHeadless(1000);
        faceClickSoundPending = true;
        std::memset(playerName, 0, sizeof playerName);
        playerSettings = PlayerSettings{};
        scale = 1;
        maxColour = 4;
        newPuzzleState();
    }
    void TearDown() override {
        setHeadlessIdle(nullptr);
        resetWindows();
        resetHeadless();
        mainWindow = 0;
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(work, ignored);
    }

    // The main window at the top left of the work area, shown, as the shell makes it.
    void makeMainWindow() {
        mainWindow = createWindow("Quorb - Trials of Tiles", "Quorb", 396 * scale, 396 * scale);
        moveWindow(mainWindow, 0, 0);
        showWindow(mainWindow, true);
    }

    std::filesystem::path work;

  private:
    std::filesystem::path previous;
};

// Runs one step each time a loop goes idle; a step that returns false is tried again on the
// next idle pass. A dialog still running once the steps are used up has failed and is ended.
class Steps {
  public:
    explicit Steps(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
        setHeadlessIdle([this] {
            // A step that never comes true, or a dialog still up after the last step, fails
            // the test instead of hanging it.
            if (++idle_ > IDLE_LIMIT) {
                ADD_FAILURE() << "the dialog was still running at step " << next_ + 1;
                if (WindowId d = activeDialog()) endDialog(d, -99);
                return;
            }
            if (next_ < steps_.size() && steps_[next_]()) ++next_;
        });
    }
    ~Steps() { setHeadlessIdle(nullptr); }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    bool done() const { return next_ == steps_.size(); }

  private:
    std::vector<std::function<bool()>> steps_;
    static constexpr int IDLE_LIMIT = 100000;
    std::size_t next_ = 0;
    int idle_ = 0;
};

inline std::vector<unsigned char> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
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
