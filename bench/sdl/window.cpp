// The same 396 x 396 window as the bare program, through our platform layer and SDL backend:
// it claims its class as the game does, draws into its surface and answers a click by changing
// colour.
#include <string>

#include "platform/backend.h"
#include "platform/window.h"

int main() {
    const int size = 396;
    std::string className = "QuorbBench " + std::to_string(backendTickCount());
    if (backendActivateOtherInstance(className)) return 0;
    WindowId window = createWindow(className, "quorb", size, size);
    backendCreateWindow(window, "quorb", {100, 100, 100 + size, 100 + size});
    Colour colours[] = {rgb(255, 0, 0), rgb(0, 0, 255)};
    int shown = 0;
    fillRect(windowSurface(window), {0, 0, size, size}, colours[shown]);
    backendShowWindow(window, true);
    backendFlush();
    for (;;) {
        InputEvent e;
        while (backendPollInput(e)) {
            if (e.kind == InputKind::Close) return 0;
            if (e.kind == InputKind::MouseDown) {
                shown = 1 - shown;
                fillRect(windowSurface(window), {0, 0, size, size}, colours[shown]);
                backendFlush();
            }
        }
        backendWaitInput(0xFFFFFFFF);
    }
}
