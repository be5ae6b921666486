// The reset of every layer's state, bottom to top.
#include "tests/support/game_state.h"

#include "dialogs/dialogs_state.h"
#include "engine/state.h"
#include "movie/movie_player.h"
#include "movie/recorder.h"
#include "platform/headless/headless.h"
#include "platform/log.h"
#include "platform/window.h"
#include "players/players_state.h"
#include "render/board.h"
#include "resources/game_resources.h"
#include "shell/main_window.h"

void resetGameState(std::uint32_t startTick) {
    // The windows go first, while the records that name them still stand.
    resetWindows();
    resetHeadless(startTick);
    resetLog();
    registerGameResources();
    resetRenderState();
    resetEngineState();
    resetDialogsState();
    resetPlayersState();
    resetMovieState();
    resetMoviePlayback();
    resetShell();
}
