// The help viewer, IDD_LAST, on the topic of a Help menu command (40007..40009).
#pragma once

void showHelpDialog(int command);
