// The face strip: its 141 steps, the timer that paces them (never under 30 ms), the wrap, the one
// click sound of a program run, and the grey of the dialogs that show it.
#include <cstdint>
#include <vector>

#include "dialogs/face_strip_dialog.h"
#include "platform/bmp.h"
#include "platform/resources.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

FaceStrip testStrip;

struct Shown {
    int step;
    int frame;
    std::uint32_t interval;
    std::uint32_t tick;
};

class FaceStripTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        ResourceData data = findResource("BITMAP", "IDB_FACES");
        ASSERT_TRUE(data.data);
        ASSERT_TRUE(readBmp(data.data, data.size, faces));
        window = createWindow("strip", "strip", 418, 401);
        showWindow(window, true);
        testStrip = FaceStrip{};
    }

    // Which frame the square at (7, 2) shows, or -1.
    int frameShown(const Surface& client) const {
        for (int f = 0; f < 24; ++f) {
            Point from = faceFrameOrigin(f);
            bool same = true;
            for (int y = 0; same && y < FACE_SIZE; ++y)
                for (int x = 0; same && x < FACE_SIZE; ++x)
                    same = pixelAt(client, FACE_X + x, FACE_Y + y) ==
                           pixelAt(faces, from.x + x, from.y + y);
            if (same) return f;
        }
        return -1;
    }

    Shown shown() const {
        return {testStrip.step, frameShown(windowSurface(window)),
                timerInterval(window, FACE_TIMER), tickCount()};
    }

    static int clickSounds() {
        int count = 0;
        for (const HeadlessEvent& e : headlessEvents())
            count += e.kind == "sound" && e.name == "IDS_CLICK";
        return count;
    }

    Surface faces;
    WindowId window = 0;
};

TEST_F(FaceStripTest, SequenceHasTheFrameTable) {
    FaceSequence.count = 0;
    buildFaceSequence();
    ASSERT_EQ(FaceSequence.count, FACE_SEQUENCE_STEPS);
    const FaceStep* s = FaceSequence.steps;
    EXPECT_EQ(s[0].frame, 0);
    EXPECT_EQ(s[0].duration, 2500);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(s[i].frame, (i - 1) % 2) << i;
        EXPECT_EQ(s[i].duration, 30) << i;
    }
    for (int i = 21; i <= 31; ++i) {
        EXPECT_EQ(s[i].frame, i - 20) << i;
        EXPECT_EQ(s[i].duration, 200) << i;
    }
    for (int k = 0; k < 108; ++k) {
        EXPECT_EQ(s[32 + k].frame, 12 + k % 12) << k;
        EXPECT_EQ(s[32 + k].duration, k < 90 ? 100 - k : 10) << k;
    }
    EXPECT_EQ(s[121].duration, 11) << "the 90th spin step";
    EXPECT_EQ(s[140].frame, 23);
    EXPECT_EQ(s[140].duration, 6000);
}

TEST_F(FaceStripTest, StepsAndTheTimerFollowTheTable) {
    openFaceStrip(testStrip);
    paintFaceStrip(testStrip, window, windowSurface(window));
    EXPECT_EQ(frameShown(windowSurface(window)), 0);
    EXPECT_EQ(timerInterval(window, FACE_TIMER), 2500u);

    std::vector<Shown> steps;
    for (int n = 0; n < FACE_SEQUENCE_STEPS; ++n) {
        advanceFaceStrip(testStrip, window);
        steps.push_back(shown());
    }
    // The flicker: 20 ticks alternating frames 0 and 1 at 30 ms.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(steps[i].frame, i % 2) << i;
        EXPECT_EQ(steps[i].interval, 30u) << i;
    }
    // The spin never asks the timer for less than 30 ms: shorter steps keep the last interval.
    for (int step = 32; step < 140; ++step) {
        int duration = FaceSequence.steps[step].duration;
        EXPECT_EQ(steps[step - 1].interval,
                  static_cast<std::uint32_t>(duration < 30 ? 30 : duration))
            << step;
        EXPECT_EQ(steps[step - 1].frame, FaceSequence.steps[step].frame) << step;
    }
    EXPECT_EQ(steps[139].frame, 23);
    EXPECT_EQ(steps[139].interval, 6000u);
    // After the last step comes frame 0 again, held 2.5 s.
    EXPECT_EQ(steps[140].step, 0);
    EXPECT_EQ(steps[140].frame, 0);
    EXPECT_EQ(steps[140].interval, 2500u);
}

TEST_F(FaceStripTest, ALaterPaintRedrawsTheFrameAndLeavesTheTimer) {
    openFaceStrip(testStrip);
    paintFaceStrip(testStrip, window, windowSurface(window));
    for (int n = 0; n < 40; ++n)
        advanceFaceStrip(testStrip, window);
    std::uint32_t interval = timerInterval(window, FACE_TIMER);
    std::uint32_t started = timerStart(window, FACE_TIMER);
    Surface& client = windowSurface(window);
    fillRect(client, {0, 0, client.width, client.height}, rgb(0, 0, 0));
    headlessWait(7);
    paintFaceStrip(testStrip, window, client);
    EXPECT_EQ(testStrip.step, 40);
    EXPECT_EQ(frameShown(client), FaceSequence.steps[40].frame);
    EXPECT_EQ(timerInterval(window, FACE_TIMER), interval);
    EXPECT_EQ(timerStart(window, FACE_TIMER), started);
}

TEST_F(FaceStripTest, OneClickSoundPerProgramRun) {
    openFaceStrip(testStrip);
    paintFaceStrip(testStrip, window, windowSurface(window));
    for (int n = 0; n < 32; ++n)
        advanceFaceStrip(testStrip, window);
    EXPECT_EQ(clickSounds(), 0) << "no sound before the first 99 ms step";
    advanceFaceStrip(testStrip, window);
    EXPECT_EQ(clickSounds(), 1) << "the second spin step sounds";
    for (int n = 0; n < 3 * FACE_SEQUENCE_STEPS; ++n)
        advanceFaceStrip(testStrip, window);
    closeFaceStrip(testStrip);

    // A second strip later in the run stays quiet.
    FaceStrip another;
    openFaceStrip(another);
    paintFaceStrip(another, window, windowSurface(window));
    for (int n = 0; n < 2 * FACE_SEQUENCE_STEPS; ++n)
        advanceFaceStrip(another, window);
    EXPECT_EQ(clickSounds(), 1);
}

// The strip in a dialog of its own, paced by the dialog's timer on the virtual clock, with the
// procedure the help viewer and the reward dialog share.
FaceStripDialog stripDialog{FACE_LOGO_SOURCE, FACE_LOGO_AT, nullptr, nullptr, {}};

int stripDialogProc(WindowId dialog, const Message& m) {
    return faceStripDialogProc(stripDialog, dialog, m);
}

TEST_F(FaceStripTest, DialogTimerPacesOneLoopOfAbout17Seconds) {
    DialogTemplate t;
    t.name = "STRIP_TEST";
    t.width = 279;
    t.height = 100;
    t.caption = "Strip";
    registerDialogTemplate(t);

    // Every step as the dialog shows it: when it came, and what the picture holds.
    std::vector<Shown> seen;
    bool painted = false;
    Steps steps({[&] {
        WindowId d = headlessDialog("STRIP_TEST");
        if (!d || stripDialog.strip.firstPaint) return false;
        Shown now{stripDialog.strip.step, frameShown(windowSurface(d)),
                  timerInterval(d, FACE_TIMER), tickCount()};
        if (!painted || seen.back().step != now.step) seen.push_back(now);
        painted = true;
        if (seen.size() < 2u * FACE_SEQUENCE_STEPS + 2) return false;
        headlessKey(KEY_ESCAPE);
        return true;
    }});
    runDialog("STRIP_TEST", 0, stripDialogProc);
    ASSERT_TRUE(steps.done());

    ASSERT_GE(seen.size(), 143u);
    EXPECT_EQ(seen[0].frame, 0);
    EXPECT_EQ(seen[1].tick - seen[0].tick, 2500u) << "frame 0 is held 2.5 s";
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(seen[i].frame, (i - 1) % 2) << i;
        EXPECT_EQ(seen[i + 1].tick - seen[i].tick, 30u) << i;
    }
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].step, (seen[i - 1].step + 1) % FACE_SEQUENCE_STEPS) << i;
        EXPECT_GE(seen[i].tick - seen[i - 1].tick, 30u) << "no step shorter than 30 ms: " << i;
        EXPECT_EQ(seen[i].frame, FaceSequence.steps[seen[i].step].frame) << i;
    }
    // 2500 + 20 x 30 + 11 x 200, the spin (100 down to 30, then 37 at 30) and the 6 s rest.
    EXPECT_EQ(seen[141].step, 0);
    EXPECT_EQ(seen[141].tick - seen[0].tick, 17025u);
    EXPECT_EQ(seen[141].interval, 2500u);
    EXPECT_EQ(clickSounds(), 1) << "two loops, one click";
}

} // namespace
