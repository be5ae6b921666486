// quorb-reward-probe: the reward dialog alone, over a main window, in a real window, for the
// real-window test of its copy keys. Prints where its list's lines are (client pixels of the
// dialog) before it opens, and its lines when it closes.
#include <cstdio>

#include "dialogs/reward_dialog.h"
#include "engine/state.h"
#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "resources/game_resources.h"

int main() {
    registerGameResources();
    mainWindow = createWindow("Quorb - Trials of Tiles", "Quorb - Trials of Tiles (4.0)", 396, 396);
    showWindow(mainWindow, true);
    // The list's first line starts inside its border: the template's list at (7, 100).
    // And the dialog's client size (the template's 279 x 256), to find it in a window whose
    // frame the program draws itself.
    std::printf("lines at %d %d, %d high, client %d %d\n", dialogUnitsX(7) + 2,
                dialogUnitsY(100) + 2, TEXT_LINE_HEIGHT, dialogUnitsX(279), dialogUnitsY(256));
    std::fflush(stdout);
    showRewardDialog("a prize");
    std::printf("closed\n");
    destroyWindow(mainWindow);
    return 0;
}
