// The game's own dialogs put into the hooks the engine opens them through.
#pragma once

// Puts the game's dialogs into every hook a solve opens them through: the clue dialog, the
// reward dialog and the missed-puzzles box.
void connectGameDialogs();
