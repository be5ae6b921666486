// The game's entry point on Linux. It first reads its options, then picks and enters the folder
// that keeps the players' files; the game itself then works with plain relative file names. The
// movie player writes nothing, so it enters no folder: a movie is looked for where it was named,
// then in the players' folder, where the recorder leaves it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "movie/movie_player.h"
#include "players/player_files.h"
#include "platform/data_folder.h"
#include "render/screen_size.h"
#include "shell/command_line.h"
#include "shell/movie_start.h"
#include "shell/quorb_main.h"

namespace {
bool headerExists(const std::string& stem) {
    std::error_code error;
    return std::filesystem::is_regular_file(stem + ".mov", error);
}
} // namespace

int main(int argc, char** argv) {
    StartOptions options = readStartOptions(argc, argv);
    askedPresentScale = options.scale;
    if (options.action != START_PLAY && options.action != START_MOVIE)
        return answerStartOptions(options, QUORB_VERSION);
    // Before the folder of files is made or entered: without a display no file is touched.
    if (!displayReadyAtStart()) return 1;

    DataFolderChoice choice = chooseDataFolder(options.here, std::getenv("QUORB_DIR"),
                                               std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (options.action == START_MOVIE) {
        std::string stem = movieStem(options.movie);
        bool relative = !stem.empty() && stem[0] != '/';
        if (!headerExists(stem) && relative && choice.found && !choice.folder.empty() &&
            headerExists(choice.folder + "/" + stem))
            stem = choice.folder + "/" + stem;
        return playMovieCommand(stem, options.autoRun);
    }
    std::string problem = "no home folder (set HOME, or QUORB_DIR, or use --here)";
    if (!choice.found || !enterDataFolder(choice.folder, problem)) {
        tellStartProblem("quorb: cannot keep the players' files: " + problem);
        return 1;
    }
    folderIsTheGames = ownDataFolder(choice);
    return quorbMain();
}
