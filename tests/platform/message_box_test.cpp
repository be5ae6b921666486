// A message box leaves its caption room on any desktop: a window manager's title font may be half
// as wide again as the game's, with its margins, an icon and three buttons beside it.
#include "platform/draw.h"
#include "tests/platform/toolkit_fixture.h"

namespace {

TEST_F(Toolkit, AMessageBoxIsWideEnoughForItsCaptionInAWiderTitleFont) {
    const char* captions[] = {
        "Try Harder First",
        "Use Puzzle Menu to go back and try unsolved puzzles",
        "W",
    };
    for (const char* caption : captions) {
        int width = 0;
        Steps steps({[&] {
            width = windowSurface(activeDialog()).width;
            return headlessDismissMessageBox();
        }});
        messageBox(0, "Short.", caption, BOX_WARNING);
        ASSERT_TRUE(steps.done());
        int title = textWidth(caption);
        EXPECT_GE(width, title * 3 / 2 + 2 * 12 + 4 * 24) << caption;
        EXPECT_GE(width, title + 60) << caption; // never narrower than before
    }
}

} // namespace
