// The commentary dialog, "Enter Movie Text" (IDD_CAPTURE): five lines of text that become one
// page of the movie.
#pragma once

constexpr char IDD_CAPTURE[] = "IDD_CAPTURE";
constexpr int CAPTURE_FIRST_FIELD = 1008; // the five fields are 1008..1012, top first

// Runs the dialog modally over the main window. OK records the page; Esc or the close box
// records nothing. It is what openCommentaryDialog holds from the start.
void runCommentaryDialog();
