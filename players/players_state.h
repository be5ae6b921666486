// The players' process-wide values together, for a fresh start in one call.
#pragma once

// No player yet, as when the process started: no name, zero settings, nothing loaded or chosen,
// no write that failed, and the folder the game's own.
void resetPlayersState();
