// The game's few options: --here, --scale 1|2, --help, --version, and --play-movie NAME
// [--auto]. A movie's file given on its own (NAME.mov or NAME.cap) plays it too, as a desktop
// opens a file with the program that knows it.
#include "shell/command_line.h"

#include <cstdio>
#include <cstring>

#include "engine/state.h"

namespace {
// Turns the program's arguments into one StartOptions value and prints the replies that need no
// game. readStartOptions scans the arguments from left to right and settles the action;
// answerStartOptions then takes that result and gives an exit status. The two share no state
// beyond the value passed between them. The usage text is itself a printf format whose single %d
// receives PUZZLE_COUNT, so a literal percent sign added here must be written as %%.
constexpr const char USAGE[] =
    "usage: quorb [--here] [--scale 1|2]\n"
    "       quorb --play-movie NAME [--auto]\n"
    // The count comes from the puzzle table.
    "Quorb - Trials of Tiles: put a 4 x 4 board of lettered tiles back in order, in %d puzzles\n"
    "where a left or a right click means something different each time.\n"
    "\n"
    "  --here     keep the players' files in the current folder\n"
    "  --scale 1|2\n"
    "             show the game at single or doubled size (every pixel 2 x 2), and keep\n"
    "             that as the player's choice; the Puzzles menu's \"Double size\" does the\n"
    "             same while playing. Without it a new player plays doubled on a screen\n"
    "             of 1305 x 1020 pixels or more, or of 144 dots per inch or more\n"
    "  --play-movie NAME\n"
    "             play the recorded movie NAME.mov with NAME.cap; Space pauses, Right and\n"
    "             Left step, Home starts again, Esc closes\n"
    "  --auto     with --play-movie: play on unattended and close at the end\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The players' files are kept in $QUORB_DIR when it is set, otherwise in\n"
    "${XDG_DATA_HOME:-~/.local/share}/quorb, which is made on first start. A movie is\n"
    "looked for in the current folder first, then there.\n"
    "\n"
    "Playing by keys: the arrows move a cursor over the board's cells, Space or Enter\n"
    "clicks its cell with the left button, Shift+Space or Shift+Enter with the right one.\n"
    "F1 shows the clues, F2 the help, F10 or Alt the menus.\n"
    "\n"
    "Recording a movie: Ctrl+C starts and stops it, Ctrl+G marks the cell under the pointer,\n"
    "Ctrl+J adds a page of commentary. After a mark, typing l or r plays a left or a right\n"
    "click there when the movie is watched, and p waits for the viewer.\n";

bool movieFileName(const char* arg) {
    std::size_t n = std::strlen(arg);
    // A bare ".mov" has no name before its ending and is refused; the check also keeps arg + n - 4
    // inside the string for shorter arguments.
    if (n <= 4) return false;
    const char* end = arg + n - 4;
    // Only all-lower or all-upper endings match: "a.MOV" is a movie, "a.Mov" is not.
    return std::strcmp(end, ".mov") == 0 || std::strcmp(end, ".cap") == 0 ||
           std::strcmp(end, ".MOV") == 0 || std::strcmp(end, ".CAP") == 0;
}
} // namespace

// The first argument that settles the matter ends the scan: "--help --bogus" gives help, while
// "--bogus --help" is a mistake about --bogus.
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
        // The value is checked before it is consumed, so "--scale 3" or a final "--scale" falls
        // through to the mistake below, which names "--scale" itself. When the option is repeated,
        // the last value stands.
        if (std::strcmp(arg, "--scale") == 0 && i + 1 < argc &&
            (std::strcmp(argv[i + 1], "1") == 0 || std::strcmp(argv[i + 1], "2") == 0)) {
            options.scale = argv[++i][0] - '0';
            continue;
        }
        if (std::strcmp(arg, "--auto") == 0) {
            options.autoRun = true;
            continue;
        }
        bool named = std::strcmp(arg, "--play-movie") == 0 && i + 1 < argc;
        // Only one movie is taken: with "a.mov b.cap" the second falls through and is reported as
        // the mistake.
        if ((named || movieFileName(arg)) && options.movie.empty()) {
            options.movie = named ? argv[++i] : arg;
            continue;
        }
        options.action = START_MISTAKE;
        options.wrong = arg;
        return options;
    }
    // Decided after the loop, so --auto may stand before or after the movie it belongs to.
    if (!options.movie.empty()) {
        options.action = START_MOVIE;
    } else if (options.autoRun) {
        options.action = START_MISTAKE;
        options.wrong = "--auto";
    }
    return options;
}

int answerStartOptions(const StartOptions& options, const char* version) {
    switch (options.action) {
    case START_HELP:
        std::printf(USAGE, PUZZLE_COUNT);
        return 0;
    case START_VERSION:
        std::printf("quorb %s\n", version);
        return 0;
    case START_MISTAKE:
        std::fprintf(stderr, "quorb: unknown option '%s'\nTry 'quorb --help'.\n",
                     options.wrong.c_str());
        return 2;
    // Nothing is printed for these, and they share status 0 with help and version, so a caller
    // must look at the action to know whether to go on.
    case START_PLAY:
    case START_MOVIE:
        break;
    }
    return 0;
}
