// Solving and progression.
#pragma once

// Marks a solve, celebrates it and moves on; returns at once when the board is not solved.
void checkSolved();
// Timer 2 of the main window: the Final Exam solves itself, a cell at a time.
void finalExamTick();
