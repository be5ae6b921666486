// Placing windows and dialogs on the desktop.
#include "platform/placement.h"

void centreInWorkArea(WindowId window) {
    Rect r = windowRect(window);
    int halfWidth = (r.right - r.left) / 2;
    int halfHeight = (r.bottom - r.top) / 2;
    Rect area = workArea();
    int x = area.left + ((area.right - area.left) / 2 - halfWidth);
    int y = area.top + ((area.bottom - area.top) / 2 - halfHeight);
    moveWindow(window, x, y);
    showWindow(window, true);
}

void centreOverClientPoint(WindowId dialog, WindowId owner, int x, int y) {
    Point origin = clientToScreen(owner, {0, 0});
    Rect r = windowRect(dialog);
    int halfWidth = (r.right - r.left) / 2;
    int halfHeight = (r.bottom - r.top) / 2;
    int left = origin.x + x - halfWidth;
    int top = origin.y + y - halfHeight;
    placeWindow(dialog, {left, top, left + 2 * halfWidth - 1, top + 2 * halfHeight - 1});
    showWindow(dialog, true);
}
