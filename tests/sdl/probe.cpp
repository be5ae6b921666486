// A small real-window program for the Xvfb test, written against the platform layer as the game
// is: one window, red on the left and blue on the right; a left click paints a green square where
// it lands, a right click a yellow one. Every message it gets is printed, one line each, so the
// test can follow along. C puts the pointer at (65, 85) on the screen.
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/window.h"

namespace {
struct Square {
    Point at;
    Colour colour;
};
std::vector<Square> squares;

__attribute__((format(printf, 1, 2))) void say(const char* format, ...) {
    va_list values;
    va_start(values, format);
    std::vprintf(format, values);
    va_end(values);
    std::printf("\n");
    std::fflush(stdout);
}

void drawSquare(Surface& s, const Square& q) {
    fillRect(s, {q.at.x - 10, q.at.y - 10, q.at.x + 10, q.at.y + 10}, q.colour);
}

int probeProc(WindowId window, const Message& m) {
    switch (m.kind) {
    case MessageKind::Paint: {
        Surface& s = beginPaint(window);
        fillRect(s, {0, 0, s.width / 2, s.height}, rgb(255, 0, 0));
        fillRect(s, {s.width / 2, 0, s.width, s.height}, rgb(0, 0, 255));
        for (const Square& q : squares)
            drawSquare(s, q);
        endPaint(window);
        return 0;
    }
    case MessageKind::MouseDown: {
        say("down %d %d %d", m.point.x, m.point.y, m.code);
        squares.push_back({m.point, m.code == 1 ? rgb(0, 255, 0) : rgb(255, 255, 0)});
        drawSquare(windowSurface(window), squares.back());
        return 0;
    }
    case MessageKind::MouseUp:
        say("up %d %d %d", m.point.x, m.point.y, m.code);
        return 0;
    case MessageKind::Wheel:
        say("wheel %d", m.wheel);
        return 0;
    case MessageKind::KeyDown:
        say("key %d mods %d", m.code, m.modifiers);
        if (m.code == 'C') {
            setCursorPos({65, 85});
            Point at = cursorPos();
            say("cursor %d %d", at.x, at.y);
        }
        return defaultWindowProc(window, m);
    case MessageKind::Char:
        say("char %u", static_cast<unsigned>(m.character));
        return 0;
    case MessageKind::Minimise:
        say("minimise %d", m.code);
        return 0;
    case MessageKind::Activate:
        say("activate");
        return 0;
    case MessageKind::Close:
        say("close");
        return defaultWindowProc(window, m);
    case MessageKind::Destroy:
        postQuitMessage(0);
        return 0;
    default:
        return defaultWindowProc(window, m);
    }
}
} // namespace

int main(int argc, char** argv) {
    std::string className = argc > 1 ? argv[1] : "QuorbProbe";
    std::string caption = argc > 2 ? argv[2] : "Quorb probe";
    if (activateOtherInstance(className)) {
        say("another copy is running");
        return 0;
    }
    WindowId window = createWindow(className, caption, 200, 150);
    setWindowProc(window, probeProc);
    // The outer corner, so that the client lands at (60, 80).
    moveWindow(window, 60 - FRAME_BORDER, 80 - FRAME_BORDER - FRAME_CAPTION);
    showWindow(window, true);
    Rect work = workArea();
    Point origin = clientOrigin(window);
    say("ready depth %d work %d %d %d %d client %d %d", colourDepth(), work.left, work.top,
        work.right, work.bottom, origin.x, origin.y);

    for (;;) {
        Message m;
        if (!peekMessage(m)) {
            // Nothing to do: sleep until input comes (the probe has no timers).
            backendWaitInput(1000);
            continue;
        }
        if (m.kind == MessageKind::Quit) return m.id;
        translateMessage(m);
        dispatchMessage(m);
    }
}
