// The game on the desktop. With no command line it is the game; a movie's name plays that movie.
#include "shell/command_line.h"

int main(int argc, char** argv) {
    return quorbCommandLine(argc, argv);
}
