// A clean headless desktop for every toolkit test, with the game's resources (the UI font).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_resources.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/menu.h"
#include "platform/window.h"

class Toolkit : public ::testing::Test {
  protected:
    void SetUp() override {
        registerGameResources();
        resetWindows();
        resetHeadless(1000);
    }
    void TearDown() override {
        resetWindows();
        resetHeadless();
    }
};

// Runs the steps one after the other, one each time a loop goes idle; a step that returns
// false is tried again on the next idle pass.
class Steps {
  public:
    explicit Steps(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
        setHeadlessIdle([this] {
            if (next_ < steps_.size() && steps_[next_]())
                ++next_;
            else if (next_ >= steps_.size())
                ++idleAfterEnd_;
            // A test whose steps are used up and whose dialog still runs has failed: end it.
            if (idleAfterEnd_ > 1000) {
                ADD_FAILURE() << "the loop kept running after the last step";
                if (WindowId d = activeDialog()) endDialog(d, -99);
                idleAfterEnd_ = 0;
            }
        });
    }
    ~Steps() { setHeadlessIdle(nullptr); }
    bool done() const { return next_ == steps_.size(); }

  private:
    std::vector<std::function<bool()>> steps_;
    std::size_t next_ = 0;
    int idleAfterEnd_ = 0;
};

// Pumps the program's own loop until it is idle, the way the game's main loop would.
inline void pumpUntilIdle(int limit = 1000) {
    Message m;
    for (int i = 0; i < limit && peekMessage(m); ++i) {
        if (m.kind == MessageKind::Quit) {
            postQuitMessage(m.id);
            return;
        }
        translateMessage(m);
        dispatchMessage(m);
    }
}
