// quorb-movie: a recorded movie as an animated picture for a web page, played on the headless
// backend, so it needs no display.
//
//   quorb-movie export NAME OUT.png   the movie as an animated PNG, one frame per change on the
//                                     player's window, each with its delay
//   quorb-movie shot NAME OUT.png     the player's window as the movie ends, as a plain PNG
//
// NAME is the movie's stem (NAME.mov and NAME.cap), or either file's name.
#include <cstdio>
#include <cstring>
#include <string>

#include "movie/movie_player.h"
#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "resources/game_resources.h"
#include "tools/quorb-movie/apng.h"

namespace {

constexpr char USAGE[] = "usage: quorb-movie export NAME OUT.png\n"
                         "       quorb-movie shot NAME OUT.png\n";

ApngFrames frames;
Surface lastFrame;
Surface frameBefore; // the one that stood before lastFrame
std::uint32_t lastFrameTick = 0;
bool haveFrame = false;

// The frame that stood until now goes into the picture with the time it stood.
void keepStandingFrame(std::uint32_t now) {
    if (!haveFrame) return;
    addApngFrame(frames, lastFrame, frames.images.empty() ? nullptr : &frameBefore,
                 now - lastFrameTick);
    frameBefore = lastFrame;
}

// Every sleep of the player (its pace, the pointer's glide, the board's animations) is a moment
// the window may show something new.
void takeFrame(std::uint32_t) {
    if (!movieWindow || !windowExists(movieWindow)) return;
    const Surface& now = windowSurface(movieWindow);
    if (haveFrame && now.pixels == lastFrame.pixels) return;
    std::uint32_t tick = tickCount();
    keepStandingFrame(tick);
    lastFrame = now;
    lastFrameTick = tick;
    haveFrame = true;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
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
    bool exporting = std::strcmp(argv[1], "export") == 0;
    std::string out = argv[3];
    resetHeadless(0);
    registerGameResources();
    Movie movie;
    std::string problem;
    if (!readMovie(movieStem(argv[2]), movie, problem)) {
        std::fprintf(stderr, "quorb-movie: %s\n", problem.c_str());
        return 2;
    }
    if (movie.events.damaged)
        std::fprintf(stderr, "quorb-movie: %s.cap: record at byte %ld: %s; the movie stops there\n",
                     movie.name.c_str(), movie.events.errorOffset, movie.events.error.c_str());
    setSleepObserver(takeFrame);
    runMoviePlayer(std::move(movie), true);
    setSleepObserver(nullptr);
    if (!haveFrame) {
        std::fputs("quorb-movie: the player showed nothing\n", stderr);
        return 1;
    }
    bool written;
    if (exporting) {
        keepStandingFrame(tickCount());
        written = writeFileAtomically(out, apngBytes(frames));
        if (written)
            std::printf("%s: %zu frames, %d x %d\n", out.c_str(), frames.images.size(),
                        frames.width, frames.height);
    } else {
        std::string temporary = out + ".part";
        written = savePng(lastFrame, temporary) && std::rename(temporary.c_str(), out.c_str()) == 0;
    }
    if (!written) {
        std::fprintf(stderr, "quorb-movie: %s cannot be written\n", out.c_str());
        return 1;
    }
    return 0;
}
