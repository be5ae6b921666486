// Any bytes, any size, as a player's profile: loading never crashes and never leaves a value the
// game could not have made; the game then plays on from what was loaded.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/click.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "platform/headless/headless.h"
#include "players/player_files.h"
#include "tests/fuzz/fuzz_work_dir.h"
#include "tests/fuzz/state_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last-player file is written once: its save waits for the disk every time.
    static bool named = false;
    enterFuzzWorkDir();
    if (!named) named = writeLastPlayer("Fuzz");
    forgetQueuedMessages();
    writeFuzzFile("Fuzz.ply", data, size);
    loadPlayer();
    abortOnBadState();
    if (boardScale != 1 && boardScale != 2) std::abort();
    findPuzzleText();
    abortOnBadState();
    // A few clicks from the loaded state, where a wild value would show up first.
    for (int i = 0; i < 4; ++i) {
        clickState.leftButton = i & 1;
        handleClick(50 + 99 * i, 50 + 99 * i);
        abortOnBadState();
    }
    return 0;
}
