// The commentary dialog: what it records, and what Enter, Esc and the close box do.
#include "tests/movie/movie_fixture.h"

#include <functional>

#include "game_resources.h"
#include "platform/dialog.h"
#include "platform/keys.h"

namespace {

// Recording, with the game's resources, on a work area whose centre is easy to see.
class CommentaryDialogTest : public RecorderTest {
  protected:
    void SetUp() override {
        RecorderTest::SetUp();
        registerGameResources();
        // Half of 1024 x 740 is 512, 370, the point the dialog's middle is measured against below.
        setHeadlessWorkArea({0, 0, 1024, 740});
        handleCharKey(KEY_CTRL_C);
    }

    // Opens the dialog with Ctrl+J and, once it shows, does what the player does there. The
    // dialog must have closed by the time Ctrl+J returns.
    void withDialog(const std::function<void(WindowId)>& player) {
        // The idle hook may run many times while the dialog is up, so this flag lets the player
        // act once. It is set before the player runs, so that an idle pass during the typing
        // cannot start the typing again.
        bool seen = false;
        setHeadlessIdle([&] {
            WindowId dialog = headlessDialog(IDD_CAPTURE);
            if (!dialog || seen) return;
            seen = true;
            ownerEnabled = windowEnabled(mainWindow);
            player(dialog);
        });
        // This call returns only after the dialog has closed, so all the player's input has to
        // come from the idle hook set above.
        handleCharKey(KEY_CTRL_J);
        // The hook holds references to locals of this function and must be gone before it returns.
        setHeadlessIdle(nullptr);
        EXPECT_TRUE(seen);
        EXPECT_EQ(activeDialog(), 0);
    }

    // Starts out true, so a test that expects false passes only if the hook really sampled the
    // main window while the dialog was open.
    bool ownerEnabled = true;
};

TEST_F(CommentaryDialogTest, TemplateHasFiveFieldsAndOneDefaultOk) {
    DialogTemplate t;
    ASSERT_TRUE(findDialogTemplate(IDD_CAPTURE, t));
    EXPECT_EQ(t.width, 186);
    EXPECT_EQ(t.height, 135);
    EXPECT_EQ(t.caption, "Enter Movie Text");
    EXPECT_EQ(t.fontName, "MS Sans Serif");
    EXPECT_EQ(t.fontSize, 8);
    ASSERT_EQ(t.controls.size(), 6u);
    // The fields stand 22 units apart: 7 + 4 * 22 = 95.
    const int fieldY[] = {7, 29, 51, 73, 95};
    for (int i = 0; i < 5; ++i) {
        const ControlTemplate& c = t.controls[static_cast<size_t>(i)];
        EXPECT_EQ(c.id, 1008 + i);
        EXPECT_EQ(c.kind, ControlKind::Edit);
        EXPECT_EQ(c.style, STYLE_BORDER | STYLE_AUTOSCROLL);
        EXPECT_EQ(c.x, 7);
        EXPECT_EQ(c.y, fieldY[i]);
        EXPECT_EQ(c.width, 172);
        EXPECT_EQ(c.height, 14);
    }
    const ControlTemplate& ok = t.controls[5];
    EXPECT_EQ(ok.id, COMMAND_OK);
    EXPECT_EQ(ok.kind, ControlKind::Button);
    EXPECT_EQ(ok.style, STYLE_DEFAULT);
    EXPECT_EQ(ok.text, "OK");
    EXPECT_EQ(ok.x, 67);
    EXPECT_EQ(ok.y, 117);
    EXPECT_EQ(ok.width, 50);
    EXPECT_EQ(ok.height, 14);
}

TEST_F(CommentaryDialogTest, OkRecordsThePageTypedIntoTheFields) {
    withDialog([](WindowId dialog) {
        Rect outer = windowRect(dialog);
        EXPECT_NEAR((outer.left + outer.right) / 2, 512, 1);
        EXPECT_NEAR((outer.top + outer.bottom) / 2, 370, 1);
        EXPECT_EQ(windowText(dialog), "Enter Movie Text");
        EXPECT_EQ(focusedControl(dialog), 1008);
        // The three leading spaces are missing from the page expected below. Two Tabs skip a
        // field, so fields 1, 3 and 5 are filled and 2 and 4 stay empty.
        headlessType("   Watch the face");
        headlessKey(KEY_TAB);
        headlessKey(KEY_TAB);
        headlessType("tile 12");
        headlessKey(KEY_TAB);
        headlessKey(KEY_TAB);
        headlessType(std::string(120, 'z'));
        EXPECT_TRUE(headlessPress(COMMAND_OK));
    });
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(windowEnabled(mainWindow));
    // Each field gives one line with its CR LF, even when empty, and the 120 z's are cut to 99.
    // The length is 16 + 2 + 9 + 2 + 101 = 130 bytes, which the record carries as 0130.
    std::string page = "Watch the face\r\n\r\ntile 12\r\n\r\n" + std::string(99, 'z') + "\r\n";
    EXPECT_EQ(events(), record(4, static_cast<int>(page.size()), 0, 0) + page);
    EXPECT_EQ(movieState.recording, 1);
}

TEST_F(CommentaryDialogTest, EnterPressesOkAndAnEmptyPageIsStillRecorded) {
    withDialog([](WindowId) { headlessKey(KEY_ENTER); });
    // Five empty lines of two bytes each make the length 10.
    EXPECT_EQ(events(), record(4, 10, 0, 0) + "\r\n\r\n\r\n\r\n\r\n");
}

TEST_F(CommentaryDialogTest, EscOrTheCloseBoxRecordsNothing) {
    withDialog([](WindowId) {
        headlessType("never mind");
        headlessKey(KEY_ESCAPE);
    });
    withDialog([](WindowId dialog) {
        headlessType("nor this");
        headlessCloseBox(dialog);
    });
    // Not even an empty event file may be left behind by the two dismissed dialogs.
    EXPECT_FALSE(fs::exists(ANNAS_MOVIE + ".cap"));
    // The recording goes on: the next key is the first event.
    handleCharKey('k');
    EXPECT_EQ(events(), record(3, 'k', 0, 0));
}

} // namespace
