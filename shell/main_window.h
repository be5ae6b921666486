// The main window: one life of it from the display check to the end of its message loop, its
// messages, its commands and its menus.
#pragma once

#include "engine/game_ids.h"
#include "platform/window.h"
#include "render/screen_size.h"

struct Menu;

constexpr int MIN_DISPLAY_BITS = 16;

// What the player is told about a saved game the window could not use or keep.
constexpr char PROFILE_UNREADABLE_FORMAT[] =
    "The saved game of %s cannot be read: %s.\n\nYou can play on, but this game will not be "
    "saved. To keep your progress, play under another name.";
constexpr char PROFILE_DAMAGED_FORMAT[] =
    "The saved game of %s was damaged. It has been kept as %s, and %s starts again as a new "
    "player.";
constexpr char SAVE_FAILED_FORMAT[] = "Your progress could not be saved: %s.";
constexpr char DISPLAY_DEPTH_TEXT[] = "Needs Higher Video Resolution\nin order to run properly.\n\n"
                                      "Please switch to 16-bit or greater\nand then try again.";
constexpr char DISPLAY_DEPTH_CAPTION[] = "Seascan";
constexpr char DOUBLE_SIZE_REFUSED_TEXT[] =
    "The screen has no room for the doubled board: it needs 870 x 680 pixels.";

// The desktop as the last display check measured it.
struct DisplayMetrics {
    int workAreaWidth;
    int workAreaHeight;
    int bitsPerPixel;
};
extern DisplayMetrics displayMetrics;

// 1 while the main window is minimised.
extern int minimised;

// The modal windows the shell opens. They point at the game's dialogs; a test may point them
// elsewhere to see when they are asked for.
struct ShellDialogs {
    int (*runPlayerDialog)();
    void (*runClueDialog)();
    void (*showHelpDialog)(int command);
};
extern ShellDialogs shellDialogs;

// Measures the work area and the colour depth; false when the display has too few colours.
bool checkDisplay();
// One window life; returns the exit code of its quit message, or 0 when the display fails.
int runMainWindow();
// Where a new main window goes: a quarter of the free width from the left, centred vertically.
void placeMainWindow(WindowId window);

// What the game adds to the board's window (engine/board_window.h): the close and its save, the
// recorder's keys, the menus' commands, and the Final Exam's timer held while minimised.
bool mainWindowMessage(WindowId window, const Message& message, int& result);
// Gives a window the board's procedure with the game's messages added to it.
void attachMainWindow(WindowId window);
// The session's end as the system tells it when it may end the process right after: the
// player's progress goes to the disk now, as the close box would send it.
void savePlayerAtSessionEnd();
void routeCommand(int command, int code);
// Gives the menu's first pop-up, the Puzzles menu, an item for each puzzle, in the order of play
// and with a separator between the groups: item COMMAND_PUZZLE_FIRST + i is puzzle index i. They
// go above the items the resource gives it.
void addPuzzleItems(Menu& menu);
// Labels the Puzzles menu's items with their titles, checks the solved ones and enables those
// the player has reached; the Help menu's commands are noted in the player's settings.
void buildPuzzleMenu();
// Appends the maker's web address to the menu bar.
void addWebMenuItem();
// Ticks "Double size" while the game shows doubled.
void showDoubleSizeItem();
// The "Double size" command: doubles the game, or brings it back to the single size, and puts
// the window back in the middle of the work area. A screen without room for the doubled board
// refuses it with a message box. The choice is the player's, kept in the profile.
void toggleDoubleSize();
// The text of the web item on the menu bar.
void webMenuItemText(char* out, int size);
// The label of puzzle item i: "T: 01 - title", "L: 01 - title" or "Final Exam - title".
void puzzleMenuLabel(int index, const char* title, char* out, int size);

// The process-wide values of the shell back to those of a fresh start (the dialogs aside).
void resetShell();
