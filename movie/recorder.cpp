// The movie recorder: the keys that start, stop and mark a recording, and the records it writes.
#include "movie/recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/game_ids.h"
#include "engine/state.h"
#include "movie/movie_reader.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/window.h"
#include "players/file_write.h"
#include "players/player_files.h"
#include "render/board.h"

MovieState movieState;

namespace {

constexpr int FIELD_MAX = 9999;
// The stem in the file system's characters (a Latin-1 letter may take two bytes), a dot, a
// three-letter suffix and the terminator.
constexpr int MOVIE_PATH_SIZE = 2 * MOVIE_NAME_SIZE + 4;

// "name.mov" or "name.cap"; false when it would not be a plain file of the working directory.
bool moviePath(const char* stem, const char* suffix, char path[MOVIE_PATH_SIZE]) {
    int length = std::snprintf(path, MOVIE_PATH_SIZE, "%s%s", diskName(stem).c_str(), suffix);
    return length > 0 && length < MOVIE_PATH_SIZE && isPlainFileName(path);
}

// Nothing else ever names a movie, and a bare ".mov" is a hidden file that the next movie
// overwrites. So the first recording of a run names it after the player and the moment it
// starts, "Anna_20261231_061500" (UTC); a name the file system would not take falls back to
// "movie_20261231_061500". Later recordings in the run keep the name: their header is written
// anew and their events follow the earlier ones in the event file that is still open.
//
// A clock set back, or one that is not there, gives a name again: a name whose header or event
// file is there already goes on with "-2", "-3"..., so a recording never replaces another.
void nameMovie() {
    SystemTime now = systemTimeUtc();
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    char base[MOVIE_NAME_SIZE];
    char path[MOVIE_PATH_SIZE];
    std::snprintf(base, sizeof base, "%s_%s", playerName, stamp);
    if (!playerName[0] || !moviePath(base, ".mov", path))
        std::snprintf(base, sizeof base, "movie_%s", stamp);
    char name[MOVIE_NAME_SIZE];
    std::memcpy(name, base, sizeof name);
    for (int copy = 2; copy < MOVIE_NAME_COPIES; ++copy) {
        char header[MOVIE_PATH_SIZE], events[MOVIE_PATH_SIZE];
        bool unused =
            !moviePath(name, ".mov", header) ||
            (!somethingAt(header) && moviePath(name, ".cap", events) && !somethingAt(events));
        if (unused) break;
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "-%d", copy);
        std::size_t keep = std::min(std::strlen(base), sizeof name - 1 - std::strlen(suffix));
        std::memcpy(name, base, keep);
        std::memcpy(name + keep, suffix, std::strlen(suffix) + 1);
    }
    std::memcpy(movieState.movieName, name, sizeof name);
}

// What went wrong with the recording's files since it started; None while all is well. The
// player hears of it once the recording ends, not at every key.
FileProblem recordingLoss = FileProblem::None;

void noteLoss(FileProblem problem) {
    if (recordingLoss == FileProblem::None) recordingLoss = problem;
}

void blanksToUnderscores(char* text) {
    for (char* p = text; *p; ++p)
        if (*p == ' ') *p = '_';
}

// The event file, opened (created or emptied) at the first event of the run. A failed open
// drops this event; the next one tries again. Only a regular file is opened: a link or a pipe
// planted at the name is never written through or waited on.
bool eventFileOpen() {
    if (movieState.eventFile) return true;
    char path[MOVIE_PATH_SIZE];
    if (moviePath(movieState.movieName, ".cap", path))
        movieState.eventFile = openGameFileForWriting(path);
    if (!movieState.eventFile) noteLoss(FileProblem::NotAFile);
    return movieState.eventFile != nullptr;
}

// Write errors do not stop the recording, but they are kept for the word at its end. Each write
// is flushed at once, so a game that is killed keeps every record made before.
void writeEventBytes(const char* bytes, size_t size) {
    errno = 0;
    bool written = std::fwrite(bytes, 1, size, movieState.eventFile) == size;
    written = std::fflush(movieState.eventFile) == 0 && written;
    if (!written) {
        noteLoss(streamWriteProblem(errno));
        std::clearerr(movieState.eventFile);
    }
    countGameFileChange();
}

// The record's fields are four digits wide. No value we record lies outside 0..9999, but one
// that did would shift every later record, so it is pinned to the nearest end instead.
int fieldValue(int value) {
    if (value < 0) return 0;
    if (value > FIELD_MAX) return FIELD_MAX;
    return value;
}

} // namespace

CellPart cellPart(int rx, int ry) {
    constexpr int w = CELL_PIXELS;
    constexpr int h = CELL_PIXELS;
    if (w / 4 < rx && rx < 3 * w / 4 && h / 4 < ry && ry < 3 * h / 4) return PART_CENTRE;
    // The diagonals split the rest into four triangles; a point on one goes by these tests.
    int d1 = rx * h - ry * w;
    int d2 = rx * h + ry * w - w * h;
    if (d1 >= 0 && d2 >= 0) return PART_RIGHT;
    if (d1 < 0 && d2 >= 0) return PART_BOTTOM;
    if (d1 >= 0) return PART_TOP;
    return PART_LEFT;
}

void handleCharKey(int code) {
    int recording = movieState.recording;
    if (code == KEY_CTRL_J && recording) {
        if (openCommentaryDialog) openCommentaryDialog();
        return;
    }
    if (code == KEY_CTRL_G && recording) {
        markPointer();
        return;
    }
    if (code == KEY_CTRL_C && !recording) {
        startRecording();
        return;
    }
    if (code == KEY_CTRL_C && recording) {
        stopRecording();
        return;
    }
    if (recording) recordEvent(EVENT_KEY, code, 0, 0, 0);
}

void recordEvent(int kind, int a1, int a2, int a3, int a4) {
    char record[EVENT_RECORD_BYTES + 1];
    std::snprintf(record, sizeof record, "%05d %04d %04d %04d %04d %04d\r\n", 0, fieldValue(kind),
                  fieldValue(a1), fieldValue(a2), fieldValue(a3), fieldValue(a4));
    if (!eventFileOpen()) return;
    writeEventBytes(record, EVENT_RECORD_BYTES);
}

void markPointer() {
    Point client = screenToClient(mainWindow, cursorPos());
    // The board starts at the client origin. A doubled board is read at its own scale, as a
    // click is, so a mark names the cell a click there would hit.
    int s = boardScale > 1 ? boardScale : 1;
    int x = client.x / s;
    int y = client.y / s;
    // Division truncates toward zero: a pointer up to 98 pixels left of or above the board
    // still lands in column or row 0, with a negative remainder.
    int column = x / CELL_PIXELS;
    int row = y / CELL_PIXELS;
    if (column < 0 || column >= BOARD_CELLS_ACROSS || row < 0 || row >= BOARD_CELLS_ACROSS) return;
    recordEvent(EVENT_POINTER, column, row, cellPart(x % CELL_PIXELS, y % CELL_PIXELS), 0);
}

void startRecording() {
    // The player's own file first: stopping the recording reloads it, and so drops whatever is
    // played meanwhile.
    savePlayer("");
    if (!movieState.movieName[0]) nameMovie();
    blanksToUnderscores(movieState.movieName);
    char path[MOVIE_PATH_SIZE];
    bool named = moviePath(movieState.movieName, ".mov", path);
    if (!named) logError("BAD-BAD-WRITE");
    // Events without their header are no movie: without it the recording does not start, and
    // the player hears why rather than demonstrating to nobody.
    if (!named || !savePlayer(path)) {
        FileProblem problem = named ? lastWriteProblem : FileProblem::NotAFile;
        if (problem == FileProblem::None) problem = FileProblem::Other;
        logError("the movie header %s cannot be saved (%s): the recording does not start", path,
                 fileProblemText(problem));
        char text[512];
        std::snprintf(text, sizeof text, RECORDING_NOT_STARTED_FORMAT, fileProblemText(problem));
        movieState.movieName[0] = 0;
        messageBox(mainWindow, text, GAME_TITLE, BOX_WARNING);
        return;
    }
    recordingLoss = FileProblem::None;
    // From here on the random draws follow from the header alone, so the movie player replays
    // every scramble and random rule of the demonstration as it happened.
    unsigned char header[PLAYER_PROFILE_BYTES];
    savePlayerProfileBytes(header);
    seedPuzzleRandom(movieSeed({reinterpret_cast<const char*>(header), sizeof header}));
    movieState.recording = 1;
}

void stopRecording() {
    // The shell owns the restart loop: it closes the window and opens it again when it sees this.
    Message reopen;
    reopen.window = mainWindow;
    reopen.kind = MessageKind::Command;
    reopen.id = COMMAND_REOPEN;
    postMessage(reopen);
}

void recordCommentary(const std::string lines[COMMENTARY_LINES]) {
    std::string page[COMMENTARY_LINES];
    int length = 0;
    for (int i = 0; i < COMMENTARY_LINES; ++i) {
        std::string line = lines[i].substr(0, COMMENTARY_LINE_MAX);
        size_t first = line.find_first_not_of(' ');
        page[i] = first == std::string::npos ? std::string() : line.substr(first);
        length += static_cast<int>(page[i].size()) + 2;
    }
    recordEvent(EVENT_COMMENTARY, length, 0, 0, 0);
    if (!movieState.eventFile) return;
    std::string text;
    for (const std::string& line : page)
        text += line + "\r\n";
    writeEventBytes(text.data(), text.size());
}

bool endRecordingOnDestroy() {
    if (!movieState.recording) return false;
    movieState.recording = 0;
    return true;
}

bool takeRecordingLoss(std::string& text) {
    if (recordingLoss == FileProblem::None) return false;
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, RECORDING_LOST_FORMAT, movieState.movieName,
                  fileProblemText(recordingLoss));
    text = buffer;
    recordingLoss = FileProblem::None;
    return true;
}

void resetMovieState() {
    if (movieState.eventFile) std::fclose(movieState.eventFile);
    movieState = MovieState{};
    recordingLoss = FileProblem::None;
}
