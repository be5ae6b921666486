// The web page opened for a movie (index.html?movie=NAME) plays it in place of the game: the
// same player as quorb --play-movie, on the files the page put in the current folder (the
// players' folder for a stored movie, a scratch folder for files the viewer picked). The page's
// tests follow the playback through quorbWebMovieProgress.
#include "shell/web_movie.h"

#include <cstdio>
#include <string>

#include "movie/movie_player.h"
#include "resources/game_resources.h"
#include "shell/movie_start.h"

// In the page's own script (platform/web/library_movies.js).
extern "C" int quorbWebMovieAsked(char* name, int size);

namespace {
constexpr int NAME_MAX_BYTES = 256;

// The address is the viewer's to write: the name must be a plain file name, so that the movie
// is read from the current folder and from nowhere else.
bool plainStem(const std::string& stem) {
    if (stem.empty()) return false;
    for (char c : stem)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}
} // namespace

bool playAskedMovie(int& code) {
    char name[NAME_MAX_BYTES] = {};
    int asked = quorbWebMovieAsked(name, sizeof name);
    if (asked == -1) return false;
    std::string stem = asked == -2 ? std::string() : std::string(name);
    if (!plainStem(stem)) {
        registerGameResources();
        code = refuseMovie("The page's address does not name a movie.");
        return true;
    }
    code = playMovieCommand(stem, asked == 1);
    return true;
}

extern "C" {
// For the page's own tests: how far the movie has played, as JSON. Kept and exported by the
// linker as the page's other entry points are.
__attribute__((used)) const char* quorbWebMovieProgress() {
    static char json[200];
    const MoviePlayback& p = moviePlayback;
    std::snprintf(json, sizeof json,
                  "{\"open\":%s,\"played\":%d,\"records\":%zu,\"page\":%s,\"clicks\":%d,"
                  "\"keyCap\":%s,\"finished\":%s,\"paused\":%s}",
                  movieWindow ? "true" : "false", p.played, p.movie.events.records.size(),
                  p.pageShown ? "true" : "false", p.clicks, p.keyCap.empty() ? "false" : "true",
                  p.finished ? "true" : "false", p.paused ? "true" : "false");
    return json;
}
}
