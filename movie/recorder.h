// The movie recorder: Ctrl+C starts and stops a recording, Ctrl+G marks the pointer, Ctrl+J
// adds a commentary page, and every other key typed meanwhile is recorded. A movie is a header
// file (name.mov, the 556 profile bytes as they stood at the start) and an event file
// (name.cap, 32-byte text records).
#pragma once

#include <cstdio>
#include <string>

constexpr int MOVIE_NAME_SIZE = 100; // 99 characters and the terminator
constexpr int EVENT_RECORD_BYTES = 32;
constexpr int COMMENTARY_LINES = 5;
constexpr int COMMENTARY_LINE_MAX = 99;
// A movie name already taken gets "-2" up to "-99"; past that the last one is used.
constexpr int MOVIE_NAME_COPIES = 100;

// What the player is told when a recording's files could not be written.
constexpr char RECORDING_NOT_STARTED_FORMAT[] =
    "The demonstration cannot be recorded: its movie file could not be saved (%s).";
constexpr char RECORDING_LOST_FORMAT[] =
    "The demonstration %s could not be written in full: %s. The movie stops where the writing "
    "failed.";

// Event kinds.
constexpr int EVENT_POINTER = 2;
constexpr int EVENT_KEY = 3;
constexpr int EVENT_COMMENTARY = 4;

// Character codes the recorder answers.
constexpr int KEY_CTRL_C = 3;
constexpr int KEY_CTRL_G = 7;
constexpr int KEY_CTRL_J = 10;

struct MovieState {
    char movieName[MOVIE_NAME_SIZE]; // stem of both file names
    int recording;                   // 1 while a recording runs
    std::FILE* eventFile;            // opened at the first event of the run, then kept open
};
extern MovieState movieState;

// The part of a cell a point lies in. There is no 4.
enum CellPart {
    PART_TOP = 0,
    PART_RIGHT = 1,
    PART_BOTTOM = 2,
    PART_LEFT = 3,
    PART_CENTRE = 5,
};
// rx, ry: the point's remainders within its 99 x 99 cell (negative just left of or above the
// board, where the column or row still comes out 0).
CellPart cellPart(int rx, int ry);

// Every WM_CHAR code of the main window comes here.
void handleCharKey(int code);
// Appends one record "00000 kind a1 a2 a3 a4" and CR LF, opening the event file if need be.
void recordEvent(int kind, int a1, int a2, int a3, int a4);
// Records the cell and the part of it under the mouse pointer; nothing when it is off the board.
void markPointer();
void startRecording();
// Asks the shell to close the main window and open it again at once (COMMAND_REOPEN).
void stopRecording();
// Records a commentary page from the dialog's five fields, top first.
void recordCommentary(const std::string lines[COMMENTARY_LINES]);

// What Ctrl+J runs during a recording: the commentary dialog (runCommentaryDialog) from the
// start. While it is unset, Ctrl+J does nothing.
extern void (*openCommentaryDialog)();

// For the main window's destroy handler: true when a recording was running, which also ends it.
// The handler then saves nothing, so the play done while recording is dropped.
bool endRecordingOnDestroy();
// After a recording has ended: true, with what to tell the player, when some of its records could
// not be written (a full disk, a file in the way); once only.
bool takeRecordingLoss(std::string& text);

// Back to the state at program start, closing the event file. The game never needs it (the
// process end closes the file); tests start each case from it.
void resetMovieState();
