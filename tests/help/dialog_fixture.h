// The help viewer and the reward dialog run modally, so a test drives them from the headless
// idle hook: one step each time the dialog's loop goes idle. Every test gets a fresh working
// directory, a fresh desktop and a main window to own the dialog.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/state.h"
#include "game_resources.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/window.h"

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
        mainWindow =
            createWindow("Quorb - Trials of Tiles", "Quorb - Trials of Tiles (4.0)", 396, 396);
        showWindow(mainWindow, true);
    }
    void TearDown() override {
        setHeadlessIdle(nullptr);
        resetWindows();
        resetHeadless();
        registerGameResources(); // puts back any text a test replaced
        mainWindow = 0;
        std::filesystem::current_path(previous);
        std::error_code ignored;
        std::filesystem::remove_all(work, ignored);
    }

    std::filesystem::path work;

  private:
    std::filesystem::path previous;
};

// Runs the steps one after the other, one each time a loop goes idle; a step that returns
// false is tried again on the next idle pass. A dialog still open long after the last step
// has failed the test and is ended, so the test cannot hang.
class Steps {
  public:
    explicit Steps(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
        setHeadlessIdle([this] {
            if (next_ < steps_.size()) {
                if (steps_[next_]()) ++next_;
                return;
            }
            if (++idleAfterEnd_ > 1000) {
                ADD_FAILURE() << "the dialog kept running after the last step";
                if (WindowId d = activeDialog()) endDialog(d, -99);
                idleAfterEnd_ = 0;
            }
        });
    }
    ~Steps() { setHeadlessIdle(nullptr); }
    Steps(const Steps&) = delete;
    Steps& operator=(const Steps&) = delete;
    bool done() const { return next_ == steps_.size(); }

  private:
    std::vector<std::function<bool()>> steps_;
    std::size_t next_ = 0;
    int idleAfterEnd_ = 0;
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
