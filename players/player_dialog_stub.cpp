// Stand-in until the player dialog lands.
#include "players/player_dialog.h"

int runPlayerDialog() { return 0; }
