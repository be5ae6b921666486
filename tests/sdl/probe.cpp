// A small real-window program for the Xvfb test: one window, red on the left and blue on the
// right; a left click paints a green square where it lands, a right click a yellow one. Every
// input it gets is printed, one line each, so the test can follow along. P opens a magenta
// pop-up beside the window (its clicks print with "popup" in front), Q closes it.
// C puts the pointer at (65, 85) on the screen.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/window.h"

namespace {
__attribute__((format(printf, 1, 2))) void say(const char* format, ...) {
    va_list values;
    va_start(values, format);
    std::vprintf(format, values);
    va_end(values);
    std::printf("\n");
    std::fflush(stdout);
}

void paintSquare(WindowId window, Point at, Colour colour) {
    fillRect(windowSurface(window), {at.x - 10, at.y - 10, at.x + 10, at.y + 10}, colour);
    sleepMs(0); // brings the window up to date, as every drawing pause does
}
} // namespace

int main(int argc, char** argv) {
    std::string className = argc > 1 ? argv[1] : "QuorbProbe";
    std::string caption = argc > 2 ? argv[2] : "Quorb probe";
    if (backendActivateOtherInstance(className)) {
        say("another copy is running");
        return 0;
    }
    const int width = 200, height = 150;
    WindowId window = createWindow(className, caption, width, height);
    backendCreateWindow(window, caption, {60, 80, 60 + width, 80 + height});
    Surface& pixels = windowSurface(window);
    fillRect(pixels, {0, 0, width / 2, height}, rgb(255, 0, 0));
    fillRect(pixels, {width / 2, 0, width, height}, rgb(0, 0, 255));
    backendShowWindow(window, true);
    backendFlush();
    Rect work = backendWorkArea();
    say("ready depth %d work %d %d %d %d", backendColourDepth(), work.left, work.top, work.right,
        work.bottom);

    WindowId popup = 0;
    for (;;) {
        InputEvent e;
        while (backendPollInput(e)) {
            if (e.window == popup && popup != 0) {
                if (e.kind == InputKind::MouseDown)
                    say("popup down %d %d %d", e.point.x, e.point.y, e.button);
                continue;
            }
            switch (e.kind) {
            case InputKind::MouseDown:
                say("down %d %d %d", e.point.x, e.point.y, e.button);
                paintSquare(window, e.point, e.button == 1 ? rgb(0, 255, 0) : rgb(255, 255, 0));
                break;
            case InputKind::MouseUp:
                say("up %d %d %d", e.point.x, e.point.y, e.button);
                break;
            case InputKind::Wheel:
                say("wheel %d", e.wheel);
                break;
            case InputKind::KeyDown:
                say("key %d mods %d", e.key, e.modifiers);
                if (e.key == 'P' && popup == 0) {
                    popup = createWindow(className + " popup", "", 80, 60);
                    fillRect(windowSurface(popup), {0, 0, 80, 60}, rgb(255, 0, 255));
                    backendCreatePopup(popup, {300, 100, 380, 160});
                    backendShowWindow(popup, true);
                    backendFlush();
                    say("popup shown");
                } else if (e.key == 'C') {
                    backendSetCursorPos({65, 85});
                    Point at = backendCursorPos();
                    say("cursor %d %d", at.x, at.y);
                } else if (e.key == 'Q' && popup != 0) {
                    backendDestroyWindow(popup);
                    destroyWindow(popup);
                    popup = 0;
                    say("popup closed");
                }
                break;
            case InputKind::Text:
                say("text %u", static_cast<unsigned>(e.character));
                break;
            case InputKind::Minimise:
                say("minimise %d", e.button);
                break;
            case InputKind::Activate:
                say("activate");
                break;
            case InputKind::Close:
                say("close");
                backendDestroyWindow(window);
                destroyWindow(window);
                return 0;
            default:
                break;
            }
        }
        backendWaitInput(1000);
    }
}
