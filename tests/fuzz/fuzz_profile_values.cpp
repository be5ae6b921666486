// A good profile with any words of it replaced: whatever the loader accepts is drawn into the
// board's window, where the board's offset lands, and played with clicks at both scales. A value
// the loader lets through that the drawing or the counting cannot take shows up here as a
// sanitizer report.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/board_paint.h"
#include "engine/click.h"
#include "engine/setup.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "platform/headless/headless.h"
#include "players/player_files.h"
#include "render/board.h"
#include "resources/game_resources.h"
#include "tests/fuzz/fuzz_work_dir.h"
#include "tests/fuzz/state_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool named = false;
    enterFuzzWorkDir();
    if (!named) {
        registerGameResources();
        named = writeLastPlayer("Fuzz");
    }
    forgetQueuedMessages();
    // The template: a player part way through the game.
    resetPlayer();
    puzzleState.unlockedCount = 12;
    puzzleState.puzzleIndex = 7;
    setupPuzzle();
    unsigned char bytes[PLAYER_PROFILE_BYTES];
    savePlayerProfileBytes(bytes);
    // Each 5 bytes of input: a word's place (of the 139) and its new value.
    for (std::size_t at = 0; at + 5 <= size; at += 5) {
        int word = data[at] % (PLAYER_PROFILE_BYTES / 4);
        std::memcpy(bytes + 4 * word, data + at + 1, 4);
    }
    writeFuzzFile("Fuzz.ply", bytes, sizeof bytes);
    loadPlayer();
    abortOnBadState();
    if (profileLoad.state != ProfileState::Loaded) return 0;
    if (playerSettings.boardTop > BOARD_TOP_LIMIT || playerSettings.boardTop < -BOARD_TOP_LIMIT)
        std::abort();
    // The window as the game makes it, at the profile's scale, the board where it puts it. One
    // window a scale is kept from run to run: making it anew each time is most of the cost.
    static WindowId windows[3] = {};
    static int sheetScale = 0;
    int w = 0, h = 0;
    setupBoardGeometry(w, h);
    boardTop = playerSettings.boardTop;
    if (!windows[boardScale])
        windows[boardScale] =
            createWindow("Quorb - Trials of Tiles", "", w * boardScale, h * boardScale);
    mainWindow = windows[boardScale];
    if (sheetScale != boardScale) {
        loadTileSheet(); // its staging surface is the board's size at this scale
        sheetScale = boardScale;
    }
    createBoardSurfaces();
    findPuzzleText();
    paintBoardWindow(mainWindow);
    for (int i = 0; i < 6; ++i) {
        clickState.leftButton = i & 1;
        handleClick(40 + 70 * i, 40 + 60 * i);
        abortOnBadState();
    }
    paintBoardWindow(mainWindow);
    releaseBoardSurfaces();
    mainWindow = 0;
    return 0;
}
