// Overlays: shown in the pixels the backends present, never in the client the game reads, and
// reported to the backend where they come, move and go.
#include "platform/overlay.h"
#include "tests/platform/toolkit_fixture.h"

namespace {

constexpr Colour CLIENT = rgb(10, 20, 30);
constexpr Colour MARK = rgb(255, 200, 0);

// A 6 x 4 picture: a ring of MARK around a clear middle.
Surface ring() {
    Surface s = makeSurface(6, 4, OVERLAY_CLEAR);
    drawRectangle(s, {0, 0, 6, 4}, MARK, MARK, true);
    return s;
}

Rect expectedBelowBar(Rect r, int top) {
    return {r.left, r.top + top, r.right, r.bottom + top};
}

bool sameRect(Rect a, Rect b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What a row-copying backend shows at a client point (windowPicture), and what a backend that
// takes the composed picture shows (windowPixels).
Colour rowShows(WindowId w, Point p) {
    WindowPicture picture = windowPicture(w);
    return pictureRow(picture, p.y + picture.topRows)[p.x];
}
Colour composedShows(WindowId w, Point p) {
    const Surface* s = windowPixels(w);
    return pixelAt(*s, p.x, p.y + s->height - windowSurface(w).height);
}

TEST_F(Toolkit, AnOverlayShowsOnTheScreenButNotInTheClient) {
    for (bool withMenu : {false, true}) {
        WindowId w = createWindow("Overlay", "", 40, 30);
        if (withMenu) {
            Menu menu;
            ASSERT_TRUE(loadMenu("SUBMENU", menu));
            setWindowMenu(w, menu);
        }
        fillRect(windowSurface(w), {0, 0, 40, 30}, CLIENT);
        setWindowOverlay(w, OVERLAY_KEYBOARD, {10, 5}, ring());
        EXPECT_TRUE(windowOverlayShown(w, OVERLAY_KEYBOARD));
        for (auto shows : {rowShows, composedShows}) {
            EXPECT_EQ(shows(w, {10, 5}), MARK) << withMenu;
            EXPECT_EQ(shows(w, {15, 8}), MARK);
            EXPECT_EQ(shows(w, {12, 6}), CLIENT) << "a clear pixel lets the client through";
            EXPECT_EQ(shows(w, {16, 5}), CLIENT) << "past its right edge";
        }
        EXPECT_EQ(pixelAt(windowSurface(w), 10, 5), CLIENT) << "the client never holds it";
        // Drawing under the overlay shows around it, with the overlay still on top.
        fillRect(windowSurface(w), {8, 4, 14, 7}, rgb(1, 2, 3));
        EXPECT_EQ(rowShows(w, {8, 4}), rgb(1, 2, 3));
        EXPECT_EQ(rowShows(w, {12, 6}), rgb(1, 2, 3));
        EXPECT_EQ(rowShows(w, {11, 5}), MARK);
        clearWindowOverlay(w, OVERLAY_KEYBOARD);
        EXPECT_FALSE(windowOverlayShown(w, OVERLAY_KEYBOARD));
        EXPECT_EQ(windowPicture(w).client, &windowSurface(w)) << "no copy without overlays";
        EXPECT_EQ(composedShows(w, {15, 8}), CLIENT);
        destroyWindow(w);
    }
}

TEST_F(Toolkit, AnOverlayComingMovingAndGoingIsReportedWhereItWas) {
    WindowId w = createWindow("Overlay", "", 40, 30);
    Menu menu;
    ASSERT_TRUE(loadMenu("SUBMENU", menu));
    setWindowMenu(w, menu);
    int top = windowPixels(w)->height - 30;
    takeWindowDamage(w);
    setWindowOverlay(w, OVERLAY_KEYBOARD, {10, 5}, ring());
    EXPECT_TRUE(sameRect(takeWindowDamage(w), expectedBelowBar({10, 5, 16, 9}, top)));
    EXPECT_TRUE(rectEmpty(takeWindowDamage(w)));
    setWindowOverlay(w, OVERLAY_KEYBOARD, {20, 15}, ring());
    EXPECT_TRUE(sameRect(takeWindowDamage(w), expectedBelowBar({10, 5, 26, 19}, top)));
    // Partly outside the client: only the client's part is reported, and shown.
    setWindowOverlay(w, OVERLAY_KEYBOARD, {37, 28}, ring());
    EXPECT_TRUE(sameRect(takeWindowDamage(w), expectedBelowBar({20, 15, 40, 30}, top)));
    EXPECT_EQ(rowShows(w, {37, 28}), MARK);
    EXPECT_EQ(rowShows(w, {20, 15}), rgb(255, 255, 255)) << "where it was shows the client again";
    clearWindowOverlay(w, OVERLAY_KEYBOARD);
    EXPECT_TRUE(sameRect(takeWindowDamage(w), expectedBelowBar({37, 28, 40, 30}, top)));
    clearWindowOverlay(w, OVERLAY_KEYBOARD); // nothing there: nothing to report
    EXPECT_TRUE(rectEmpty(takeWindowDamage(w)));
    setWindowOverlay(w + 100, OVERLAY_KEYBOARD, {0, 0}, ring()); // no such window: nothing
    EXPECT_FALSE(windowOverlayShown(w + 100, OVERLAY_KEYBOARD));
}

} // namespace
