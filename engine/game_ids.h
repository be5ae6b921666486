// The game's name, its version and the command ids of its menus, accelerators and main window.
#pragma once

// The game title: the window class, the single-instance marker and the stem of every caption.
constexpr char GAME_TITLE[] = "Quorb - Trials of Tiles";
constexpr char GAME_VERSION[] = "4.0";

// Menu and accelerator commands.
constexpr int COMMAND_CLUES = 40006;      // "Hints for individual puzzles...", F1
constexpr int COMMAND_HELP_FIRST = 40007; // "The Big Help - Chapter 01...", F2
constexpr int COMMAND_HELP_LAST = 40009;
constexpr int COMMAND_PUZZLE_FIRST = 40011; // the Puzzles menu item of index i is 40011 + i
constexpr int COMMAND_PUZZLE_LAST = 40040;  // the highest command the Puzzles range reserves
constexpr int COMMAND_WEB = 1018;
constexpr int COMMAND_DOUBLE_SIZE = 40050; // "Double size" at the foot of the Puzzles menu
// No menu item for these two: the main window closes; it closes and opens again at once, for the
// same player and without the player dialog (the end of a movie recording).
constexpr int COMMAND_CLOSE = 1025;
constexpr int COMMAND_REOPEN = 1026;

// The main window's one timer: the Final Exam solves itself, a cell at a time.
constexpr int FINAL_EXAM_TIMER = 2;
