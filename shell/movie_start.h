// Starting the movie player from the command line.
#pragma once

#include <string>

// Plays the movie (a stem, or NAME.mov or NAME.cap) in its window. A header that is missing or
// no profile is refused with a message box and a line on standard error, status 2; a damaged
// event file is reported on standard error and plays up to the bad record.
int playMovieCommand(const std::string& name, bool autoRun);
// Says why a movie cannot be played, in a message box and on standard error; gives status 2.
int refuseMovie(const std::string& problem);
