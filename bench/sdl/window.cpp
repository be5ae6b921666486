// The same 396 x 396 window as the bare program, through our platform layer and SDL backend, as
// the game does it: it claims its class, has a window procedure that paints, and answers a click
// by drawing straight into the window in the other colour.
#include <string>

#include "platform/backend.h"
#include "platform/window.h"

namespace {
const Colour BENCH_COLOURS[] = {rgb(255, 0, 0), rgb(0, 0, 255)};
int shown = 0;

int benchProc(WindowId window, const Message& m) {
    switch (m.kind) {
    case MessageKind::Paint: {
        Surface& s = beginPaint(window);
        fillRect(s, {0, 0, s.width, s.height}, BENCH_COLOURS[shown]);
        endPaint(window);
        return 0;
    }
    case MessageKind::MouseDown: {
        shown = 1 - shown;
        Surface& s = windowSurface(window);
        fillRect(s, {0, 0, s.width, s.height}, BENCH_COLOURS[shown]);
        return 0;
    }
    case MessageKind::Destroy:
        postQuitMessage(0);
        return 0;
    default:
        return defaultWindowProc(window, m);
    }
}
} // namespace

int main() {
    std::string className = "QuorbBench " + std::to_string(backendTickCount());
    if (activateOtherInstance(className)) return 0;
    WindowId window = createWindow(className, "quorb", 396, 396);
    setWindowProc(window, benchProc);
    moveWindow(window, 100, 100);
    showWindow(window, true);
    for (;;) {
        Message m;
        if (!peekMessage(m)) {
            backendWaitInput(0xFFFFFFFF); // nothing to do until input comes
            continue;
        }
        if (m.kind == MessageKind::Quit) return 0;
        translateMessage(m);
        dispatchMessage(m);
    }
}
