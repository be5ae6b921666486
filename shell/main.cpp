// The game's entry point. On Linux it first reads its options, then picks and enters the folder
// that keeps the players' files; the game itself then works with plain relative file names. The
// Windows program keeps its files in the folder it starts in and reads no command line.
#include "shell/quorb_main.h"

#ifndef _WIN32
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/command_line.h"
#include "shell/data_folder.h"
#endif

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifndef _WIN32
    StartOptions options = readStartOptions(argc, argv);
    if (options.action != START_PLAY) return answerStartOptions(options, QUORB_VERSION);

    DataFolderChoice choice = chooseDataFolder(options.here, std::getenv("QUORB_DIR"),
                                               std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::string problem = "no home folder (set HOME, or QUORB_DIR, or use --here)";
    if (!choice.found || !enterDataFolder(choice.folder, problem)) {
        std::fprintf(stderr, "quorb: cannot keep the players' files: %s\n", problem.c_str());
        return 1;
    }
#endif
    return quorbMain();
}
