// The procedure the help viewer and the reward dialog share: the strip opened before the dialog's
// own opening, the logo and the dialog's banner painted, its commands handed on, Cancel closing.
#include "dialogs/face_strip_dialog.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// The rectangle is left, top, right, bottom, so the right and bottom edges are written as origin
// plus size: a 400 x 40 piece ending at 504, 545. The banner comparison below uses the same 400
// and 40, so the two must change together.
constexpr Rect BANNER_SOURCE = {104, 505, 104 + 400, 505 + 40};
constexpr Point BANNER_AT = {16, 107};

// Filled by the two callbacks, which return nothing, and read by the test once the dialog has
// closed.
struct Seen {
    bool stripOpen = false;
    std::uint32_t openedAt = 0;
    std::vector<int> commands;
};
Seen seen;

// Declared ahead of its body because the two depend on each other: testDialog's initializer needs
// this function, and the body reads testDialog.
void openTest(WindowId /*dialog*/);
void commandTest(WindowId /*dialog*/, int id) {
    seen.commands.push_back(id);
}

FaceStripDialog testDialog{BANNER_SOURCE, BANNER_AT, openTest, commandTest, {}};

void openTest(WindowId /*dialog*/) {
    // Both halves matter: loaded faces prove the strip was opened first, and firstPaint still set
    // proves that nothing has been painted yet.
    seen.stripOpen = testDialog.strip.firstPaint && testDialog.strip.faces.width > 0;
    seen.openedAt = tickCount();
}

int testProc(WindowId dialog, const Message& m) {
    return faceStripDialogProc(testDialog, dialog, m);
}

TEST_F(DialogTest, AFaceStripDialogPaintsOpensAndClosesAsItsOwnProcedureWould) {
    DialogTemplate t;
    ASSERT_TRUE(parseDialogTemplate("dialog 279 160 \"Strip\"\n"
                                    "button 1005 7 140 60 14 \"Web\"\n"
                                    "button 2 143 140 60 14 default \"Return\"\n",
                                    t));
    t.name = "STRIP_DIALOG";
    seen = Seen{};
    Surface faces = facesBitmap();
    // Taken before runDialog, so that openedAt less this value covers the pause made while the
    // strip opens.
    std::uint32_t started = tickCount();
    Steps steps({
        [&] {
            WindowId d = headlessDialog("STRIP_DIALOG");
            // A step that returns false is tried again. Waiting until firstPaint is cleared keeps
            // the pixel comparisons from reading a client area that is still blank.
            if (!d || testDialog.strip.firstPaint) return false;
            const Surface& client = windowSurface(d);
            EXPECT_EQ(differingPixels(client, FACE_LOGO_AT.x, FACE_LOGO_AT.y, 327, 66, faces,
                                      FACE_LOGO_SOURCE.left, FACE_LOGO_SOURCE.top),
                      0);
            EXPECT_EQ(differingPixels(client, BANNER_AT.x, BANNER_AT.y, 400, 40, faces,
                                      BANNER_SOURCE.left, BANNER_SOURCE.top),
                      0);
            Point frame0 = faceFrameOrigin(0);
            EXPECT_EQ(differingPixels(client, FACE_X, FACE_Y, FACE_SIZE, FACE_SIZE, faces, frame0.x,
                                      frame0.y),
                      0);
            EXPECT_EQ(timerInterval(d, FACE_TIMER), 2500u);
            return headlessPress(1005);
        },
        [] { return headlessPress(COMMAND_CANCEL); },
    });
    // Blocks until the second step presses Cancel, so the steps have to be set up before it and
    // the expectations on seen come after.
    EXPECT_EQ(runDialog(t, 0, testProc), 0);
    ASSERT_TRUE(steps.done());
    EXPECT_TRUE(seen.stripOpen) << "the dialog's opening comes after the strip's";
    EXPECT_GE(seen.openedAt - started, 100u) << "and after the pause";
    EXPECT_EQ(seen.commands, std::vector<int>{1005}) << "Cancel is the procedure's own";
    EXPECT_EQ(testDialog.strip.faces.width, 0) << "the strip is closed";
}

// The colour rule by kind: the grey for what stands on the dialog's face, nothing for lists and
// fields, nor for a message that is not one of a kind.
TEST_F(DialogTest, TheStripsGreyIsForTheDialogItsButtonsAndItsStatics) {
    struct Case {
        int code;
        bool grey;
    };
    // The last two codes match no control kind, one above the range and one below it, and must be
    // refused like the lists and the field.
    const Case cases[] = {{static_cast<int>(ControlKind::Dialog), true},
                          {static_cast<int>(ControlKind::Button), true},
                          {static_cast<int>(ControlKind::Static), true},
                          {static_cast<int>(ControlKind::ListBox), false},
                          {static_cast<int>(ControlKind::ComboBox), false},
                          {static_cast<int>(ControlKind::Edit), false},
                          {99, false},
                          {-1, false}};
    for (const Case& c : cases) {
        ControlColours colours;
        // Colours are made afresh for each case and copied here, so a refused message can be shown
        // to leave the brush and text background as they were, not just to return false.
        ControlColours before = colours;
        Message m;
        m.kind = MessageKind::ControlColour;
        m.code = c.code;
        m.colours = &colours;
        EXPECT_EQ(faceStripColourMessage(m), c.grey) << c.code;
        EXPECT_EQ(colours.brush, c.grey ? FACE_BRUSH : before.brush) << c.code;
        EXPECT_EQ(colours.textBackground, c.grey ? FACE_TEXT_BACKGROUND : before.textBackground)
            << c.code;
    }
}

} // namespace
