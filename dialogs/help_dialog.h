// The help viewer, IDD_LAST, on the topic of a Help menu command (40007..40009).
#pragma once

#include "engine/game_ids.h"

// The command of the topic shown, or last shown; the paging buttons move it.
extern int currentHelpTopic;

void showHelpDialog(int command);
