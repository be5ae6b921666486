// The size the game shows at: the screen's room for it and the player's or the command line's
// choice.
#include "render/screen_size.h"

#include "platform/display.h"

int askedPresentScale = 0;

Rect screenWorkArea() {
    Rect area = workArea();
    int s = presentScale();
    return {area.left * s, area.top * s, area.right * s, area.bottom * s};
}

bool screenHoldsDoubled() {
    Rect area = screenWorkArea();
    return area.right - area.left >= DOUBLE_SIZE_MIN_WIDTH &&
           area.bottom - area.top >= DOUBLE_SIZE_MIN_HEIGHT;
}

bool doubledByDefault() {
    if (!screenHoldsDoubled()) return false;
    Rect area = screenWorkArea();
    // Half as large again each way: 1305 x 1020 screen pixels.
    bool roomy = 2 * (area.right - area.left) >= 3 * DOUBLE_SIZE_MIN_WIDTH &&
                 2 * (area.bottom - area.top) >= 3 * DOUBLE_SIZE_MIN_HEIGHT;
    return roomy || displayDotsPerInch() >= doublingDotsPerInch();
}

int scaleBeforePlayer() {
    if (askedPresentScale == 1 || askedPresentScale == 2)
        return askedPresentScale == 2 && screenHoldsDoubled() ? 2 : 1;
    return doubledByDefault() ? 2 : 1;
}

void showAtScale(int scale) {
    if (gameChoosesPresentScale()) setPresentScale(scale == 2 ? 2 : 1);
}
