// What the restart loop does when the main window closes.
#include "shell/shell_state.h"

int ShellState = SHELL_QUIT;
