// Reading a recorded movie: the header (the 556 profile bytes as recording began) and the event
// file's records. Pure functions of the bytes, so a damaged or hand-made movie is judged before
// anything of it reaches the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "movie/recorder.h"

// A kind-4 page holds five lines of at most 99 characters, each with CR LF.
constexpr int COMMENTARY_BYTES_MAX = COMMENTARY_LINES * (COMMENTARY_LINE_MAX + 2);
constexpr int COMMENTARY_BYTES_MIN = COMMENTARY_LINES * 2;

struct MovieRecord {
    long offset = 0;                     // where the record starts in the event file
    int kind = 0;                        // EVENT_POINTER, EVENT_KEY or EVENT_COMMENTARY
    int column = 0;                      // pointer: 0..3
    int row = 0;                         // pointer: 0..3
    int part = 0;                        // pointer: a CellPart
    int code = 0;                        // key: 0..255
    std::string lines[COMMENTARY_LINES]; // commentary: the page, top line first
};

struct MovieEvents {
    std::vector<MovieRecord> records; // every record before the first bad one
    bool damaged = false;             // a record could not be read; the rest is unknown
    long errorOffset = 0;             // where that record starts
    std::string error;                // what is wrong with it, in words
};

// Reads records until the bytes end or one is bad.
MovieEvents readMovieEvents(std::string_view bytes);

// How far down its window a movie's board may stand, in board pixels. The game itself always
// writes 0; a header that puts the board below 1024, or above the window, would make a picture
// of tens of thousands of rows (or none) and is refused, by the player and by the exporter alike.
constexpr int MOVIE_BOARD_TOP_MAX = 1024;

// Empty when the header is a profile the game could have saved, with its board where a movie's
// window can show it; otherwise what is wrong with it.
std::string movieHeaderProblem(std::string_view bytes);

// The random generator's seed for a movie, made from its header. The recorder seeds the game
// with it as a recording starts and the player as it plays, so the scrambles and the random
// rules of a demonstration come out the same both times.
std::uint32_t movieSeed(std::string_view header);

// A key code as the viewer sees it on a key cap: "Return", "Esc", "Tab", "Backspace", "Space",
// "Ctrl+G", or the Latin-1 character itself.
std::string keyCapText(int code);
