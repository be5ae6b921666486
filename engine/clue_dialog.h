// The clue dialog, IDD_PUZZLE: the puzzle's intro and hints, or its commentary after a solve.
#pragma once

void runClueDialog();
