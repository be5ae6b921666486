// The program's start: resources, the single instance, the sweep of cut files and the restart loop.
#include "shell/start.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "dialogs/game_dialogs.h"
#include "engine/state.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/window.h"
#include "players/player_files.h"
#include "render/screen_size.h"
#include "resources/game_resources.h"
#include "shell/main_window.h"
#include "shell/quorb_main.h"
#include "shell/shell_state.h"

namespace {
constexpr std::uintmax_t SWEPT_FILE_SIZE = 4;
constexpr const char* SWEPT_SUFFIXES[] = {".ply", ".rec", ".mov", ".cap"};

bool sweptKind(const std::filesystem::path& name) {
    std::string file = name.string();
    for (const char* suffix : SWEPT_SUFFIXES)
        if (hasGameSuffix(file.c_str(), suffix)) return true;
    return false;
}

} // namespace

void sweepFourByteFiles() {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entry(".", error);
    if (error) {
        logError("FindNextFile Err = %d", error.value());
        return;
    }
    for (; entry != fs::directory_iterator(); entry.increment(error)) {
        if (error) break;
        // A link may point at anything anywhere; only a plain file standing here is ours.
        std::error_code statError;
        fs::file_status status = entry->symlink_status(statError);
        if (statError || !fs::is_regular_file(status)) continue;
        if (!sweptKind(entry->path().filename())) continue;
        std::uintmax_t size = fs::file_size(entry->path(), statError);
        if (statError || size != SWEPT_FILE_SIZE) continue;
        // Counted as the files service counts its own removals, for whoever watches the folder.
        fs::remove(entry->path(), statError);
        countGameFileChange();
    }
    if (error) logError("FindNextFile Err = %d", error.value());
}

void sweepLeftovers() {
    // Files cut short are told by their size alone, which someone else's file may share.
    if (folderIsTheGames) sweepFourByteFiles();
    // A crash mid-save leaves a temporary file beside the one it was replacing; movie names carry
    // the time and never recur, so nothing else would ever clear theirs.
    sweepLeftoverTemporaries(SWEPT_SUFFIXES, sizeof SWEPT_SUFFIXES / sizeof SWEPT_SUFFIXES[0]);
}

bool displayReadyAtStart() {
    std::string problem;
    if (displayUsable(problem)) return true;
    tellStartProblem("quorb: cannot open a window: " + problem);
    return false;
}

int quorbMain() {
    // Without a display nobody could see or close the game: it says so and touches no file.
    if (!displayReadyAtStart()) return 1;
    registerGameResources();
    bool handedOver = activateOtherInstance(GAME_TITLE);
    // A copy that cannot tell whether it is alone says so, rather than end (or run) unseen.
    std::string problem = instanceProblem();
    if (!problem.empty()) messageBox(0, problem, GAME_TITLE, BOX_WARNING);
    if (handedOver) return 0;
    sweepLeftovers();
    resetShell();
    connectGameDialogs();
    setSessionEndHandler(savePlayerAtSessionEnd);
    introPending = 1;
    ShellState = SHELL_ASK_PLAYER;
    // The player dialog shows at the size the last player chose, or that the screen calls for.
    showAtScale(scaleBeforePlayer());
    for (;;) {
        if (ShellState == SHELL_ASK_PLAYER && shellDialogs.runPlayerDialog() == 0) return 0;
        int result = runMainWindow();
        if (ShellState == SHELL_QUIT) return result;
    }
}
