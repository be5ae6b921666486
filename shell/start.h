// Program start: the single-instance test and the clean-up of the working directory.
#pragma once

// Deletes the 4-byte files of the game's own kinds (".ply", ".rec", ".mov", ".cap") from the
// working directory: a file of this game is never 4 bytes, so one that is was cut short. Only
// regular files, never through a link, never in a subfolder.
void sweepFourByteFiles();
// The start-up clean-up: the 4-byte files above, then the temporary files a crash left behind.
void sweepLeftovers();
