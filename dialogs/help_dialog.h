// The help viewer, IDD_LAST, on the topic of a Help menu command (40007..40009).
#pragma once

// The Help menu's commands: topic t (1..3) is command 40006 + t.
constexpr int HELP_FIRST_COMMAND = 40007;
constexpr int HELP_LAST_COMMAND = 40009;

// The command of the topic shown, or last shown; the paging buttons move it.
extern int currentHelpTopic;

void showHelpDialog(int command);
