// What the movie player's window shows around the board: the pointer over it, the key strip under
// it, the commentary panel beside it and the progress bar along the bottom.
#pragma once

#include "platform/surface.h"

constexpr int MOVIE_PANEL_WIDTH = 300;
constexpr int MOVIE_STRIP_HEIGHT = 40;
constexpr int MOVIE_BAR_HEIGHT = 24;

struct MovieLayout {
    int boardWidth = 0; // client pixels, the scale counted in
    int boardHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    Rect strip;
    Rect panel;
    Rect nextButton;
    Rect bar;
};
extern MovieLayout movieLayout;

// From the board's size on the window.
void layoutMovieWindow(int boardWidth, int boardHeight);

// The strip, the panel and the bar as moviePlayback says, onto the surface.
void drawMovieFrame(Surface& surface);
// The pointer over the board at moviePlayback.pointer, when it is shown.
void drawMoviePointer(Surface& surface);
// The board's pixels again under wherever the pointer stood.
void restoreBoardUnderPointer(Surface& surface);

// The commentary lines broken at blanks to fit the panel's width, at most `max` pieces.
int wrapPanelLine(const char* text, int width, char pieces[][128], int max);
