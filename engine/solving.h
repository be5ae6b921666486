// Solving and progression.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/game_ids.h"
#include "engine/puzzles.h"

// Marks a solve, celebrates it and moves on; returns at once when the board is not solved.
void checkSolved();
// Told of each solve as checkSolved marks it, for a tool that reports it; none by default.
extern void (*puzzleSolved)(int puzzleIndex);
// Timer 2 of the main window: the Final Exam solves itself, a cell at a time.
void finalExamTick();

constexpr char MISSED_PUZZLES_CAPTION[] = "Use Puzzle Menu to locate unsolved puzzles";
constexpr char MISSED_PUZZLES_TEXT[] =
    "You have missed some puzzles Grasshopper.\nYou Must complete ALL puzzles to solve the "
    "Mystery of Quorb.";
// What the ending's reward dialog offers: "your name listed at " and the maker's web host.
std::string endingRewardText();

// The modal windows a solve opens, in the order it opens them: the clue dialog, then at the end
// of the game the reward dialog, or on the Final Exam with puzzles left the missed-puzzles box.
// The box is the engine's own; the clue and reward dialogs live with the game's dialogs above the
// engine, which put them in (connectGameDialogs, called by the shell and the script runner at
// start). Tests that play without dialogs put their own hooks in.
struct SolvingDialogs {
    void (*showClueDialog)();                              // none: the solve goes on without it
    void (*showRewardDialog)(std::string_view rewardText); // none: the ending offers no reward
    void (*showMissedPuzzlesMessage)();
};
extern SolvingDialogs solvingDialogs;
// The missed-puzzles box: MISSED_PUZZLES_TEXT over the main window, always on top.
void showMissedPuzzlesMessage();
