// Stand-ins until the help viewer and the reward dialog land.
#include "dialogs/help_dialog.h"
#include "dialogs/reward_dialog.h"

void showHelpDialog(int) {}
void showRewardDialog(std::string_view) {}
