// The player selection dialog, IDD_PLAYER: who is playing. Non-zero when a player was chosen (the
// name is then in playerName and in the last-player file), 0 when cancelled.
#pragma once

int runPlayerDialog();
