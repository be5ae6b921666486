// quorb-movie: a recorded movie as an animated picture for a web page, played on the headless
// backend, so it needs no display.
//
//   quorb-movie export NAME OUT.png   the movie as an animated PNG, one frame per change on the
//                                     player's window, each with its delay
//   quorb-movie shot NAME OUT.png     the player's window as the movie ends, as a plain PNG
//
// NAME is the movie's stem (NAME.mov and NAME.cap), or either file's name.
//
// The picture is written through the files service: to a temporary file of a unique name beside
// OUT, renamed over OUT once it is whole, removed on any failure (and on Ctrl+C). Frames go to it
// as the player makes them, so a movie of any length costs the same memory: the picture standing
// on the window, the rows being packed and zlib's state.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "movie/movie_player.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/png/png_writer.h"
#include "players/player_files.h"
#include "resources/game_resources.h"

namespace {

constexpr char USAGE[] = "usage: quorb-movie export NAME OUT.png\n"
                         "       quorb-movie shot NAME OUT.png\n";

// What the player's window shows, as far as the frames taken so far tell.
struct Capture {
    bool exporting = false;
    bool have = false;
    Surface standing;        // the picture on the window now
    Rect standingArea;       // where it differs from the frame before it (all of it, at first)
    std::uint32_t since = 0; // when it came
    ApngWriter apng;
    std::FILE* out = nullptr; // the temporary file the picture goes to
    bool writeFailed = false;
    int writeError = 0; // errno of the write that failed
};
Capture capture;

// For the signal handler: the temporary to remove if the export is stopped.
char temporaryPath[4096];

void removeTemporaryAndStop(int signal) {
    if (temporaryPath[0]) ::unlink(temporaryPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void rowsOf(const Surface& surface, Rect area, int y, unsigned char* rgb) {
    const Colour* row =
        &surface.pixels[static_cast<std::size_t>(area.top + y) * surface.width + area.left];
    for (int x = 0; x < area.right - area.left; ++x) {
        rgb[3 * x] = static_cast<unsigned char>(redOf(row[x]));
        rgb[3 * x + 1] = static_cast<unsigned char>(greenOf(row[x]));
        rgb[3 * x + 2] = static_cast<unsigned char>(blueOf(row[x]));
    }
}

// The frame that stood until now goes into the picture, with the time it stood.
void writeStandingFrame(std::uint32_t now) {
    if (!capture.exporting || !capture.have || capture.writeFailed) return;
    const Surface& s = capture.standing;
    errno = 0;
    if (capture.apng.frames == 0 && !apngBegin(capture.apng, capture.out, s.width, s.height))
        capture.writeFailed = true;
    Rect a = capture.standingArea;
    if (!capture.writeFailed &&
        !apngFrame(capture.apng, a.left, a.top, a.right - a.left, a.bottom - a.top,
                   now - capture.since, [&](int y, unsigned char* rgb) { rowsOf(s, a, y, rgb); }))
        capture.writeFailed = true;
    if (capture.writeFailed) capture.writeError = errno;
}

// The smallest rectangle inside `drawn` where the two pictures differ; empty when they agree.
Rect differenceWithin(const Surface& now, const Surface& before, Rect drawn) {
    Rect r{drawn.right, drawn.bottom, drawn.left, drawn.top};
    for (int y = drawn.top; y < drawn.bottom; ++y) {
        std::size_t at = static_cast<std::size_t>(y) * now.width;
        const Colour* a = &now.pixels[at];
        const Colour* b = &before.pixels[at];
        int x = drawn.left;
        while (x < drawn.right && a[x] == b[x])
            ++x;
        if (x == drawn.right) continue;
        int last = drawn.right - 1;
        while (a[last] == b[last])
            --last;
        r.left = std::min(r.left, x);
        r.right = std::max(r.right, last + 1);
        r.top = std::min(r.top, y);
        r.bottom = y + 1;
    }
    return rectEmpty(r) ? Rect{} : r;
}

// Every sleep of the player (its pace, the pointer's glide, the board's animations) is a moment
// the window may show something new. Only what was drawn since the last look is compared, so
// the long waits of a page cost nothing.
void takeFrame(std::uint32_t) {
    if (!movieWindow || !windowExists(movieWindow)) return;
    Surface& now = windowSurface(movieWindow);
    Rect drawn = takeDamage(now);
    std::uint32_t tick = tickCount();
    if (!capture.have || now.width != capture.standing.width ||
        now.height != capture.standing.height) {
        writeStandingFrame(tick);
        capture.standing = now;
        capture.standing.damage = {};
        capture.standingArea = {0, 0, now.width, now.height};
        capture.since = tick;
        capture.have = now.width > 0 && now.height > 0;
        return;
    }
    if (rectEmpty(drawn)) return;
    Rect changed = differenceWithin(now, capture.standing, drawn);
    if (rectEmpty(changed)) return;
    writeStandingFrame(tick);
    for (int y = changed.top; y < changed.bottom; ++y) {
        std::size_t at = static_cast<std::size_t>(y) * now.width;
        std::copy(now.pixels.begin() + static_cast<std::ptrdiff_t>(at + changed.left),
                  now.pixels.begin() + static_cast<std::ptrdiff_t>(at + changed.right),
                  capture.standing.pixels.begin() + static_cast<std::ptrdiff_t>(at + changed.left));
    }
    capture.standingArea = changed;
    capture.since = tick;
}

int refuse(int status, const std::string& problem) {
    std::fprintf(stderr, "quorb-movie: %s\n", problem.c_str());
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("quorb-movie %s\n", QUORB_VERSION);
        return 0;
    }
    if (argc != 4 || (std::strcmp(argv[1], "export") != 0 && std::strcmp(argv[1], "shot") != 0)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    capture.exporting = std::strcmp(argv[1], "export") == 0;
    std::string out = argv[3];
    // A picture over a profile or a movie would destroy the very files it shows.
    if (isGameFileName(out))
        return refuse(2, out + " is the name of a game file (a profile, the last-player file or a "
                               "movie's .mov or .cap); choose another name for the picture");
    resetHeadless(0);
    registerGameResources();
    Movie movie;
    std::string problem;
    if (!readMovie(movieStem(argv[2]), movie, problem)) return refuse(2, problem);
    if (movie.events.damaged)
        std::fprintf(stderr, "quorb-movie: %s.cap: record at byte %ld: %s; the movie stops there\n",
                     movie.name.c_str(), movie.events.errorOffset, movie.events.error.c_str());

    // The file first: a folder that cannot take it is found before the movie is played.
    FileReplacement file;
    FileProblem opened = beginFileReplacement(out, file);
    if (opened != FileProblem::None)
        return refuse(1, out + " cannot be written: " + fileProblemText(opened));
    std::snprintf(temporaryPath, sizeof temporaryPath, "%s", file.temporary.c_str());
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, removeTemporaryAndStop);
    capture.out = file.stream;

    setSleepObserver(takeFrame);
    runMoviePlayer(std::move(movie), true);
    setSleepObserver(nullptr);
    bool written = capture.have;
    if (!capture.have) {
        std::fputs("quorb-movie: the player showed nothing\n", stderr);
    } else if (capture.exporting) {
        writeStandingFrame(tickCount());
        errno = 0;
        written = !capture.writeFailed && apngEnd(capture.apng);
        if (!written && !capture.writeFailed) capture.writeError = errno;
    } else {
        const Surface& s = capture.standing;
        Rect all{0, 0, s.width, s.height};
        errno = 0;
        written = writePng(file.stream, s.width, s.height,
                           [&](int y, unsigned char* rgb) { rowsOf(s, all, y, rgb); });
        if (!written) capture.writeError = errno;
    }
    FileProblem ended = endFileReplacement(file, written);
    temporaryPath[0] = 0;
    if (!capture.have) return 1;
    FileProblem why = written ? ended : streamWriteProblem(capture.writeError);
    if (why != FileProblem::None)
        return refuse(1, out + " cannot be written: " + fileProblemText(why));
    if (capture.exporting)
        std::printf("%s: %u frames, %d x %d\n", out.c_str(), capture.apng.frames,
                    capture.standing.width, capture.standing.height);
    return 0;
}
