// The movie player: a recorded demonstration played back in a window of its own. The board is set
// up from the movie's header as loading that profile sets it up; the records then play in order,
// a pointer gliding to each mark, typed keys shown as key caps, commentary pages in a panel.
//
// Authors' convention: once a mark is made, a typed "l" or "r" is a left or right click at the
// marked point, played through the game's own click handler, and "p" waits for the viewer.
//
// The player never writes a file: no profile is saved, the folder is never swept.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "movie/movie_reader.h"
#include "platform/window.h"

struct Movie {
    std::string name;   // the stem: "demo" for demo.mov and demo.cap
    std::string header; // the 556 profile bytes
    MovieEvents events;
};

// "demo", "demo.mov" and "demo.cap" all name the movie "demo".
std::string movieStem(std::string_view argument);
// Reads both files of the movie. False, with the problem in words, when the header is missing or
// not a profile the game could have saved. A missing event file is a movie without records (a
// recording stopped before its first event); a damaged one plays up to the bad record.
bool readMovie(std::string_view stem, Movie& movie, std::string& problem);

// How the player keeps time, in milliseconds.
constexpr std::uint32_t MOVIE_PACE_MS = 700;        // from one record to the next
constexpr std::uint32_t MOVIE_GLIDE_MS = 300;       // the pointer's move to a mark
constexpr std::uint32_t MOVIE_GLIDE_STEP_MS = 20;   // one frame of that move
constexpr std::uint32_t MOVIE_KEY_CAP_MS = 900;     // a key cap stays this long
constexpr std::uint32_t MOVIE_PAUSE_AUTO_MS = 2000; // a "p" when nobody watches
constexpr std::uint32_t MOVIE_END_AUTO_MS =
    3000; // an unattended movie closes this long after its end
// An unattended commentary page stays for the base and so much for each character.
constexpr std::uint32_t MOVIE_PAGE_BASE_MS = 2500;
constexpr std::uint32_t MOVIE_PAGE_CHAR_MS = 60;

constexpr char MOVIE_WINDOW_CLASS[] = "Quorb - Movie";

struct MoviePlayback {
    Movie movie;
    bool autoRun = false; // nobody watches: pages and pauses go on by themselves
    int played = 0;       // records played so far
    bool paused = false;  // Space
    bool holding = false; // a page or a "p" waits for the viewer
    std::uint32_t holdUntil = 0;
    std::uint32_t nextDue = 0; // when the next record plays
    bool finished = false;
    std::uint32_t finishedAt = 0;

    bool marked = false; // a mark has been made: "l", "r" and "p" act
    int markColumn = 0;
    int markRow = 0;
    int markPart = 0;
    bool pointerShown = false;
    Point pointer; // the pointer's tip, client pixels

    std::string keyCap; // shown in the strip under the board until keyCapUntil
    std::uint32_t keyCapUntil = 0;
    bool pageShown = false;
    std::string page[COMMENTARY_LINES];
    int clicks = 0; // "l" and "r" played so far
};
extern MoviePlayback moviePlayback;
extern WindowId movieWindow;

// Told after each record is played (not while replaying up to a record); none by default.
extern void (*movieRecordPlayed)(int index);

// No movie playing and no window for one, as when the process started.
void resetMoviePlayback();

// Where a mark points: the centre of the cell part, in client pixels.
Point markPoint(int column, int row, int part);

// Plays the movie in its window until the viewer closes it (or, unattended, a moment after its
// end). Returns 0.
int runMoviePlayer(Movie movie, bool autoRun);

// The viewer's controls, as the window's keys and its Next button call them.
void moviePauseOrGoOn(); // Space: a waiting page goes on, otherwise pause or resume
void movieStepForward(); // Right: one record, then paused
void movieStepBack();    // Left: back one record, by replaying from the start
void movieRestart();     // Home
