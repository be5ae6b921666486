// What happens when the main window closes: the restart loop reads it after every window life.
#pragma once

constexpr int SHELL_QUIT = 0;       // the program ends
constexpr int SHELL_REOPEN = 1;     // the main window comes back at once, no player dialog
constexpr int SHELL_ASK_PLAYER = 3; // the player dialog runs, then the main window

extern int ShellState;
