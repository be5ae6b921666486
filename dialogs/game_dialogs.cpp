// Connects the engine's solve to the dialogs that live above it.
#include "dialogs/game_dialogs.h"

#include "dialogs/clue_dialog.h"
#include "dialogs/reward_dialog.h"
#include "engine/solving.h"

void connectGameDialogs() {
    solvingDialogs.showClueDialog = runClueDialog;
    solvingDialogs.showRewardDialog = showRewardDialog;
    solvingDialogs.showMissedPuzzlesMessage = showMissedPuzzlesMessage;
}
