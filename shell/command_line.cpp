// Reads the game's command line and starts the game or the movie player.
#include "shell/command_line.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "movie/movie_player.h"
#include "platform/dialog.h"
#include "resources/game_resources.h"
#include "shell/quorb_main.h"

namespace {

constexpr char USAGE[] = "usage: quorb [--play-movie NAME [--auto] | NAME.mov]\n";
constexpr char MOVIE_ERROR_CAPTION[] = "Quorb movie";

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() > end.size() && text.substr(text.size() - end.size()) == end;
}

int playMovie(const char* name, bool autoRun) {
    registerGameResources();
    Movie movie;
    std::string problem;
    if (!readMovie(movieStem(name), movie, problem)) {
        std::fprintf(stderr, "quorb: %s\n", problem.c_str());
        std::string text = "This movie cannot be played.\n\n" + problem;
        messageBox(0, text.c_str(), MOVIE_ERROR_CAPTION, BOX_WARNING);
        return 2;
    }
    if (movie.events.damaged)
        std::fprintf(stderr, "quorb: %s.cap: record at byte %ld: %s; the movie stops there\n",
                     movie.name.c_str(), movie.events.errorOffset, movie.events.error.c_str());
    return runMoviePlayer(std::move(movie), autoRun);
}

} // namespace

int quorbCommandLine(int argc, char** argv) {
    if (argc <= 1) return quorbMain();
    const char* movie = nullptr;
    bool autoRun = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == PLAY_MOVIE_OPTION && i + 1 < argc && !movie)
            movie = argv[++i];
        else if (arg == AUTO_OPTION)
            autoRun = true;
        else if (!movie && (endsWith(arg, ".mov") || endsWith(arg, ".cap") ||
                            endsWith(arg, ".MOV") || endsWith(arg, ".CAP")))
            movie = argv[i];
        else
            movie = nullptr, i = argc;
    }
    if (!movie) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    return playMovie(movie, autoRun);
}
