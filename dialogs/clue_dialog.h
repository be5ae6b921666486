// The clue dialog, IDD_PUZZLE: the puzzle's intro and hints, or its commentary after a solve.
//
// Intro mode (justSolved 0) shows the title as the caption and the intro lines; "Show Next Clue"
// then releases one hint group for every 10 clicks made in the puzzle. Congratulation mode
// (justSolved 1) shows the commentary. Closing the intro of the Final Exam gives the player a
// fresh minute before its timer fixes a cell.
#pragma once

constexpr int CLUE_GO_BUTTON = 1;
constexpr int CLUE_NEXT_BUTTON = 2023;
constexpr int CLUE_LIST = 2024;
constexpr int CLICKS_PER_CLUE = 10;
constexpr int FINAL_EXAM_GRACE_MS = 60000;

constexpr char CLUE_EARLY_CAPTION[] = "Try Harder First";
constexpr char CLUE_EARLY_TEXT[] =
    "It's a Little Early for that.\n\nYou get one clue for\nevery 10 valid clicks.";

// Where the dialog stands in PuzzleTextTable. It outlives the dialog: an intro puts it on the
// puzzle's title, each released hint group moves it on, and the commentary moves it past the
// block.
extern int clueTextCursor;

// Runs the dialog modally over the main window, in the mode justSolved gives.
void runClueDialog();
