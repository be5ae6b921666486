// The game's few options: --here, --help and --version.
#include "shell/command_line.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char USAGE[] =
    "usage: quorb [--here]\n"
    "Quorb - Trials of Tiles: put a 4 x 4 board of lettered tiles back in order, in 22 puzzles\n"
    "where a left or a right click means something different each time.\n"
    "\n"
    "  --here     keep the players' files in the current folder\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The players' files are kept in $QUORB_DIR when it is set, otherwise in\n"
    "${XDG_DATA_HOME:-~/.local/share}/quorb, which is made on first start.\n";
} // namespace

StartOptions readStartOptions(int argc, const char* const* argv) {
    StartOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            options.action = START_HELP;
            return options;
        }
        if (std::strcmp(arg, "--version") == 0) {
            options.action = START_VERSION;
            return options;
        }
        if (std::strcmp(arg, "--here") == 0) {
            options.here = true;
            continue;
        }
        options.action = START_MISTAKE;
        options.wrong = arg;
        return options;
    }
    return options;
}

int answerStartOptions(const StartOptions& options, const char* version) {
    switch (options.action) {
    case START_HELP:
        std::fputs(USAGE, stdout);
        return 0;
    case START_VERSION:
        std::printf("quorb %s\n", version);
        return 0;
    case START_MISTAKE:
        std::fprintf(stderr, "quorb: unknown option '%s'\nTry 'quorb --help'.\n",
                     options.wrong.c_str());
        return 2;
    case START_PLAY:
        break;
    }
    return 0;
}
