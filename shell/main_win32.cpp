// The game's entry point on Windows. The program keeps its files in the folder it starts in; of a
// command line it reads only a movie to play and the size (--scale).
#include "render/screen_size.h"
#include "shell/command_line.h"
#include "shell/movie_start.h"
#include "shell/quorb_main.h"

int main(int argc, char** argv) {
    StartOptions options = readStartOptions(argc, argv);
    askedPresentScale = options.scale;
    if (options.action == START_MOVIE) return playMovieCommand(options.movie, options.autoRun);
    return quorbMain();
}
