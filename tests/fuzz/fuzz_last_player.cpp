// Any bytes as the last-player file: the name that comes out is always terminated, and the load
// that follows it never crashes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/headless/headless.h"
#include "players/player_files.h"
#include "tests/fuzz/fuzz_work_dir.h"
#include "tests/fuzz/state_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    enterFuzzWorkDir();
    forgetQueuedMessages();
    writeFuzzFile(LAST_PLAYER_FILE_NAME, data, size);
    std::memset(playerName, 'x', sizeof playerName);
    readLastPlayer();
    if (!std::memchr(playerName, 0, sizeof playerName)) std::abort();
    loadPlayer();
    if (!std::memchr(playerName, 0, sizeof playerName)) std::abort();
    abortOnBadState();
    return 0;
}
