#include "shell/shell_state.h"

int ShellState = SHELL_QUIT;
