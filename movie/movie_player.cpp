// The movie player's window and its playback: one record at a time at a steady pace, the viewer's
// keys in between. Stepping back replays the movie from its header up to the record before, fast
// and silent, so every state it shows is one the records lead to.
#include "movie/movie_player.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/board_paint.h"
#include "engine/click.h"
#include "engine/puzzles.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "movie/movie_view.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "players/player_files.h"
#include "render/board.h"
#include "render/screen_size.h"

MoviePlayback moviePlayback;
WindowId movieWindow = 0;
void (*movieRecordPlayed)(int index) = nullptr;

void resetMoviePlayback() {
    moviePlayback = MoviePlayback{};
    movieWindow = 0;
    movieLayout = MovieLayout{};
}

namespace {

// Where in a 99-pixel cell each part's mark points: the middle of that part.
constexpr int PART_NEAR = 14;
constexpr int PART_MIDDLE = 49;
constexpr int PART_FAR = 84;
// An event file larger than this is not a recording; it is refused before it is read whole.
constexpr long long EVENT_FILE_MAX = 16ll << 20;
// A header is 556 bytes; one a little larger is read whole only to say how large it is.
constexpr long long HEADER_FILE_MAX = 1ll << 16;
constexpr std::uint32_t LOOP_SLEEP_MS = 10;
constexpr int MESSAGES_PER_PASS = 64;

// The one place the player opens a file: read-only through the game's file service (a regular
// file only, never through a link, never waiting on a pipe), the whole file, at most `limit`
// bytes. Empty when it was read; otherwise what is wrong, in words.
std::string readWholeFile(const std::string& path, long long limit, std::string& bytes) {
    long long size = plainFileSize(path.c_str());
    if (size < 0)
        return somethingAt(path.c_str()) ? "it is not a plain file" : "there is no such file";
    if (size > limit) return "it is far too large for a movie";
    std::vector<unsigned char> buffer(static_cast<std::size_t>(size) + 1);
    FileRead read = readGameFile(path.c_str(), buffer.data(), static_cast<int>(buffer.size()));
    if (read.problem != FileProblem::None) return fileProblemText(read.problem);
    // A file that grew meanwhile is read as far as the size allows, and judged by the reader.
    bytes.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(read.size));
    return {};
}

bool quitRequested = false;

void noClueDialog() {}
void noRewardDialog(std::string_view) {}
void noMissedMessage() {}

// As the game does, a doubled player that the desktop has no room for plays at single size.
// Doubled, every pixel of the window is doubled; the desktop's frame is not.
bool doubledWindowFits() {
    Rect area = screenWorkArea();
    int width = 2 * (boardGeometry.width + MOVIE_PANEL_WIDTH) + 2 * FRAME_BORDER;
    int height = 2 * (boardGeometry.height + MOVIE_STRIP_HEIGHT + MOVIE_BAR_HEIGHT) +
                 FRAME_CAPTION + 2 * FRAME_BORDER;
    return area.right - area.left >= width && area.bottom - area.top >= height;
}

// The header, loaded as loading a profile loads it.
void loadMovieHeader() {
    const auto* bytes = reinterpret_cast<const unsigned char*>(moviePlayback.movie.header.data());
    loadPuzzleStateBytes(bytes);
    findPuzzleText();
    loadPlayerSettingsBytes(bytes + PUZZLE_STATE_BYTES);
    settleLoadedSettings();
    // Doubled when the movie was recorded so or the screen already shows the game doubled, and
    // there is room for it.
    bool doubled = (playerSettings.doubleSize || presentScale() == 2) && doubledWindowFits();
    playerSettings.doubleSize = doubled ? 1 : 0;
    playerSettings.scale = doubled ? 2 : 1;
    showAtScale(doubled ? 2 : 1);
    maxColour = currentPuzzle().maxColour;
    introPending = 0;
    // The recorder seeded the game the same way: scrambles and random rules come out as recorded.
    seedPuzzleRandom(movieSeed(moviePlayback.movie.header));
}

// The board's caption for the puzzle, after the movie's name.
void refreshCaption() {
    char puzzle[128];
    buildCaption(puzzle, sizeof puzzle);
    char caption[256];
    std::snprintf(caption, sizeof caption, "Quorb movie: %s - %s", moviePlayback.movie.name.c_str(),
                  puzzle);
    setWindowText(movieWindow, caption);
}

// A page or a pause is over: the panel empties and the next record is due after the pace.
void goOn() {
    moviePlayback.holding = false;
    moviePlayback.pageShown = false;
    moviePlayback.nextDue = tickCount() + MOVIE_PACE_MS;
}

void redrawAround() {
    if (!movieWindow) return;
    Surface& surface = windowSurface(movieWindow);
    drawMovieFrame(surface);
    drawMoviePointer(surface);
}

void movePointerTo(Point target, bool animate) {
    MoviePlayback& p = moviePlayback;
    Surface& surface = windowSurface(movieWindow);
    if (animate && p.pointerShown) {
        Point from = p.pointer;
        int steps = static_cast<int>(MOVIE_GLIDE_MS / MOVIE_GLIDE_STEP_MS);
        for (int i = 1; i < steps; ++i) {
            // Eased: quick at first, gentle at the end, as a hand moves a mouse.
            double t = static_cast<double>(i) / steps;
            double e = 1 - (1 - t) * (1 - t);
            restoreBoardUnderPointer(surface);
            p.pointer = {from.x + static_cast<int>((target.x - from.x) * e),
                         from.y + static_cast<int>((target.y - from.y) * e)};
            drawMoviePointer(surface);
            sleepMs(MOVIE_GLIDE_STEP_MS);
        }
    }
    restoreBoardUnderPointer(surface);
    p.pointer = target;
    p.pointerShown = true;
    drawMoviePointer(surface);
}

void showKeyCap(const std::string& text) {
    moviePlayback.keyCap = text;
    moviePlayback.keyCapUntil = tickCount() + MOVIE_KEY_CAP_MS;
}

void clickAtMark(int code) {
    MoviePlayback& p = moviePlayback;
    showKeyCap(code == 'l' ? "Left click" : "Right click");
    redrawAround();
    restoreBoardUnderPointer(windowSurface(movieWindow));
    clickState.leftButton = code == 'l' ? 1 : 0;
    handleClick(p.pointer.x, p.pointer.y);
    p.clicks += 1;
    // The click may have redrawn cells under the pointer, or the whole board.
    if (paintPending(movieWindow)) {
        Surface& surface = beginPaint(movieWindow);
        paintBoard(surface);
        endPaint(movieWindow);
    }
    refreshCaption();
    redrawAround();
}

void playKey(int code) {
    MoviePlayback& p = moviePlayback;
    if (p.marked && (code == 'l' || code == 'r')) {
        clickAtMark(code);
        return;
    }
    if (p.marked && code == 'p') {
        showKeyCap("Pause");
        p.holding = true;
        p.holdUntil = tickCount() + MOVIE_PAUSE_AUTO_MS;
        return;
    }
    showKeyCap(keyCapText(code));
}

void playPage(const MovieRecord& record) {
    MoviePlayback& p = moviePlayback;
    std::size_t characters = 0;
    for (int i = 0; i < COMMENTARY_LINES; ++i) {
        p.page[i] = record.lines[i];
        characters += record.lines[i].size();
    }
    p.pageShown = true;
    p.holding = true;
    p.holdUntil = tickCount() + MOVIE_PAGE_BASE_MS +
                  MOVIE_PAGE_CHAR_MS * static_cast<std::uint32_t>(characters);
}

void playRecord(bool animate) {
    MoviePlayback& p = moviePlayback;
    const MovieRecord& record = p.movie.events.records[static_cast<std::size_t>(p.played)];
    p.played += 1;
    switch (record.kind) {
    case EVENT_POINTER:
        p.marked = true;
        p.markColumn = record.column;
        p.markRow = record.row;
        p.markPart = record.part;
        movePointerTo(markPoint(record.column, record.row, record.part), animate);
        break;
    case EVENT_KEY:
        playKey(record.code);
        break;
    case EVENT_COMMENTARY:
        playPage(record);
        break;
    default:
        break;
    }
    if (!animate) return;
    redrawAround();
    if (movieRecordPlayed) movieRecordPlayed(p.played - 1);
}

int recordCount() {
    return static_cast<int>(moviePlayback.movie.events.records.size());
}

// Back to the header, then the first `count` records, quickly and silently.
void replayTo(int count) {
    MoviePlayback& p = moviePlayback;
    setFastForward(true);
    killTimer(movieWindow, FINAL_EXAM_TIMER);
    loadMovieHeader();
    Movie movie = std::move(p.movie);
    bool autoRun = p.autoRun;
    p = MoviePlayback{};
    p.movie = std::move(movie);
    p.autoRun = autoRun;
    Surface& surface = windowSurface(movieWindow);
    paintBoard(surface);
    count = std::clamp(count, 0, recordCount());
    while (p.played < count)
        playRecord(false);
    setFastForward(false);
    // What a key cap or a wait meant happened in the past; the board is where the records left it.
    p.keyCap.clear();
    p.holding = false;
    p.nextDue = tickCount() + MOVIE_PACE_MS;
    invalidateWindow(movieWindow, false);
}

void paintMovieWindow(WindowId window) {
    Surface& surface = beginPaint(window);
    paintBoard(surface);
    refreshCaption();
    drawMovieFrame(surface);
    drawMoviePointer(surface);
    endPaint(window);
}

bool inside(Rect r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

int movieWindowProc(WindowId window, const Message& message) {
    switch (message.kind) {
    case MessageKind::Destroy:
        killTimer(window, FINAL_EXAM_TIMER);
        releaseBoardSurfaces();
        releaseTileSheet();
        postQuitMessage(0);
        return 0;
    case MessageKind::Paint:
        paintMovieWindow(window);
        return 0;
    case MessageKind::Erase:
        return 0;
    case MessageKind::KeyDown:
        switch (message.code) {
        case KEY_SPACE:
            moviePauseOrGoOn();
            return 0;
        case KEY_RIGHT:
            movieStepForward();
            return 0;
        case KEY_LEFT:
            movieStepBack();
            return 0;
        case KEY_HOME:
            movieRestart();
            return 0;
        case KEY_ESCAPE:
            quitRequested = true;
            return 0;
        default:
            break;
        }
        break;
    case MessageKind::MouseUp:
        // The board is the author's: a viewer's click only presses Next.
        if (message.code == 1 && moviePlayback.holding &&
            inside(movieLayout.nextButton, message.point))
            moviePauseOrGoOn();
        return 0;
    case MessageKind::Timer:
        if (message.id == FINAL_EXAM_TIMER) finalExamTick();
        return 0;
    default:
        break;
    }
    return defaultWindowProc(window, message);
}

void createMovieWindow() {
    int width = 0, height = 0;
    setupBoardGeometry(width, height);
    boardTop = playerSettings.boardTop;
    layoutMovieWindow(width * boardScale, (height + boardTop) * boardScale);
    char caption[200];
    std::snprintf(caption, sizeof caption, "Quorb movie: %s", moviePlayback.movie.name.c_str());
    movieWindow = createWindow(MOVIE_WINDOW_CLASS, caption, movieLayout.clientWidth,
                               movieLayout.clientHeight);
    setWindowProc(movieWindow, movieWindowProc);
    mainWindow = movieWindow;
    loadTileSheet();
    createBoardSurfaces();
    Rect outer = windowRect(movieWindow);
    Rect area = workArea();
    int dx = std::max(0, (area.right - area.left) - (outer.right - outer.left));
    int dy = std::max(0, (area.bottom - area.top) - (outer.bottom - outer.top));
    moveWindow(movieWindow, area.left + dx / 2, area.top + dy / 2);
    showWindow(movieWindow, true);
}

// One pass of the player's clock: the next record when it is due, a wait that runs out, a key
// cap that goes, the end.
void advancePlayback() {
    MoviePlayback& p = moviePlayback;
    std::uint32_t now = tickCount();
    if (p.holding && p.autoRun && static_cast<std::int32_t>(now - p.holdUntil) >= 0) {
        goOn();
        redrawAround();
    }
    if (!p.keyCap.empty() && static_cast<std::int32_t>(now - p.keyCapUntil) >= 0) {
        p.keyCap.clear();
        redrawAround();
    }
    if (!p.finished && !p.holding && p.played >= recordCount()) {
        p.finished = true;
        p.finishedAt = now;
        redrawAround();
    }
    if (p.finished) {
        if (p.autoRun && static_cast<std::int32_t>(now - p.finishedAt) >= int(MOVIE_END_AUTO_MS))
            quitRequested = true;
        return;
    }
    if (p.paused || p.holding || static_cast<std::int32_t>(now - p.nextDue) < 0) return;
    playRecord(true);
    p.nextDue = tickCount() + MOVIE_PACE_MS;
}

int runPlayerLoop() {
    for (;;) {
        // A flood of input (a held key, a moving mouse) must not hold the movie up, nor Esc.
        Message message;
        for (int taken = 0; taken < MESSAGES_PER_PASS && peekMessage(message); ++taken) {
            if (message.kind == MessageKind::Quit) return message.id;
            translateMessage(message);
            dispatchMessage(message);
            if (quitRequested) break;
        }
        if (quitRequested && windowExists(movieWindow)) {
            destroyWindow(movieWindow);
            continue;
        }
        if (windowExists(movieWindow)) advancePlayback();
        sleepMs(LOOP_SLEEP_MS);
        waitForInput(LOOP_SLEEP_MS);
    }
}

} // namespace

std::string movieStem(std::string_view argument) {
    std::string stem(argument);
    for (const char* suffix : {".mov", ".cap", ".MOV", ".CAP"}) {
        std::size_t n = std::strlen(suffix);
        if (stem.size() > n && stem.compare(stem.size() - n, n, suffix) == 0) {
            stem.resize(stem.size() - n);
            break;
        }
    }
    return stem;
}

bool readMovie(std::string_view stem, Movie& movie, std::string& problem) {
    movie = Movie{};
    movie.name = std::string(stem);
    std::string headerPath = movie.name + ".mov";
    std::string readProblem = readWholeFile(headerPath, HEADER_FILE_MAX, movie.header);
    if (!readProblem.empty()) {
        problem = headerPath + ": the movie header cannot be read: " + readProblem;
        return false;
    }
    std::string headerProblem = movieHeaderProblem(movie.header);
    if (!headerProblem.empty()) {
        problem = headerPath + ": " + headerProblem;
        return false;
    }
    std::string events;
    std::string eventPath = movie.name + ".cap";
    // A recording stopped before its first event leaves no event file.
    if (!somethingAt(eventPath.c_str())) return true;
    readProblem = readWholeFile(eventPath, EVENT_FILE_MAX, events);
    if (!readProblem.empty()) {
        problem = eventPath + ": the event file cannot be read: " + readProblem;
        return false;
    }
    movie.events = readMovieEvents(events);
    return true;
}

Point markPoint(int column, int row, int part) {
    int x = PART_MIDDLE, y = PART_MIDDLE;
    switch (part) {
    case PART_TOP:
        y = PART_NEAR;
        break;
    case PART_RIGHT:
        x = PART_FAR;
        break;
    case PART_BOTTOM:
        y = PART_FAR;
        break;
    case PART_LEFT:
        x = PART_NEAR;
        break;
    default:
        break;
    }
    int s = boardScale > 1 ? boardScale : 1;
    return {(column * CELL_PIXELS + x) * s, (row * CELL_PIXELS + y) * s};
}

void moviePauseOrGoOn() {
    MoviePlayback& p = moviePlayback;
    if (p.holding) {
        goOn();
    } else {
        p.paused = !p.paused;
        p.nextDue = tickCount();
    }
    redrawAround();
}

void movieStepForward() {
    MoviePlayback& p = moviePlayback;
    p.paused = true;
    if (p.holding) goOn();
    if (p.played < recordCount()) playRecord(true);
    redrawAround();
}

void movieStepBack() {
    int target = moviePlayback.played - 1;
    replayTo(target < 0 ? 0 : target);
    moviePlayback.paused = true;
}

void movieRestart() {
    replayTo(0);
}

int runMoviePlayer(Movie movie, bool autoRun) {
    SolvingDialogs keptDialogs = solvingDialogs;
    // A solve in a movie celebrates on the board; its dialogs would stop the movie.
    solvingDialogs = {noClueDialog, noRewardDialog, noMissedMessage};
    quitRequested = false;
    moviePlayback = MoviePlayback{};
    moviePlayback.movie = std::move(movie);
    moviePlayback.autoRun = autoRun;
    loadMovieHeader();
    createMovieWindow();
    invalidateWindow(movieWindow, false);
    moviePlayback.nextDue = tickCount() + MOVIE_PACE_MS;
    int code = runPlayerLoop();
    movieWindow = 0;
    mainWindow = 0;
    solvingDialogs = keptDialogs;
    return code;
}
