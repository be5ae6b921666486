// The players' values as a freshly started process has them.
#include "players/players_state.h"

#include <cstring>

#include "players/file_write.h"
#include "players/player_dialog.h"
#include "players/player_files.h"

void resetPlayersState() {
    std::memset(playerName, 0, sizeof playerName);
    playerSettings = PlayerSettings{};
    profileLoad = ProfileLoad{};
    lastWriteProblem = FileProblem::None;
    folderIsTheGames = true;
    std::memset(chosenName, 0, sizeof chosenName);
    std::memset(playerList, 0, sizeof playerList);
}
