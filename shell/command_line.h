// What the game's command line asks for, read before anything else happens at start-up.
#pragma once

#include <string>

enum StartAction {
    START_PLAY,    // open the game
    START_HELP,    // print the usage and stop
    START_VERSION, // print the version and stop
    START_MISTAKE, // an option the game does not know: say so and stop
    START_MOVIE,   // play a recorded movie
};

struct StartOptions {
    StartAction action = START_PLAY;
    bool here = false;    // keep the players' files in the current folder
    std::string wrong;    // the argument that was not understood
    std::string movie;    // --play-movie NAME, or a NAME.mov or NAME.cap given on its own
    bool autoRun = false; // --auto: the movie plays on by itself and closes at its end
    int scale = 0;        // --scale 1 or 2: the size to show at; 0 when not given
};

StartOptions readStartOptions(int argc, const char* const* argv);

// Prints what a help, version or mistake asks for and gives the exit status: 0, or 2 for a
// mistake. Help and version go to standard output, a mistake to standard error.
int answerStartOptions(const StartOptions& options, const char* version);
