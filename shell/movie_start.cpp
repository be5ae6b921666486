// Starting the movie player instead of the game when the command line names a movie.
#include "shell/movie_start.h"

#include <cstdio>

#include "movie/movie_player.h"
#include "platform/dialog.h"
#include "render/screen_size.h"
#include "resources/game_resources.h"

namespace {
constexpr char MOVIE_ERROR_CAPTION[] = "Quorb movie";
}

int refuseMovie(const std::string& problem) {
    std::fprintf(stderr, "quorb: %s\n", problem.c_str());
    std::string text = "This movie cannot be played.\n\n" + problem;
    messageBox(0, text, MOVIE_ERROR_CAPTION, BOX_WARNING);
    return 2;
}

int playMovieCommand(const std::string& name, bool autoRun) {
    registerGameResources();
    // A large screen doubles the movie player as it doubles the game; a movie recorded doubled
    // plays doubled wherever it has room.
    showAtScale(scaleBeforePlayer());
    Movie movie;
    std::string problem;
    if (!readMovie(movieStem(name), movie, problem)) return refuseMovie(problem);
    if (movie.events.damaged)
        std::fprintf(stderr, "quorb: %s.cap: record at byte %ld: %s; the movie stops there\n",
                     movie.name.c_str(), movie.events.errorOffset, movie.events.error.c_str());
    return runMoviePlayer(std::move(movie), autoRun);
}
