// Starting the movie player when the web page was opened for a movie.
#pragma once

// True when the page asked for a movie, which has then been played (or refused, with the
// player's message); `code` is the player's status.
bool playAskedMovie(int& code);
