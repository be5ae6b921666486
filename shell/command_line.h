// The game's command line: none starts the game; a movie's name plays that movie.
#pragma once

constexpr char PLAY_MOVIE_OPTION[] = "--play-movie";
constexpr char AUTO_OPTION[] = "--auto";

// quorb                          the game
// quorb --play-movie NAME [--auto]  the movie NAME.mov with NAME.cap
// quorb NAME.mov (or NAME.cap)   the same, as the desktop opens a movie file with the game
// Returns the exit code: 0, or 2 for a command line or a movie header that cannot be used.
int quorbCommandLine(int argc, char** argv);
