// The size the game shows at: single, or doubled on a large screen. A doubled game is the single
// one with every pixel shown as 2 x 2 on the screen (the presentation scale, platform/display.h);
// the board, the menus and the dialogs draw at their one size, so `boardScale` stays 1.
#pragma once

#include "platform/window.h"

// A work area smaller than this (screen pixels) has no room for the doubled board.
constexpr int DOUBLE_SIZE_MIN_WIDTH = 870;
constexpr int DOUBLE_SIZE_MIN_HEIGHT = 680;

// The work area in screen pixels, whatever the presentation scale.
Rect screenWorkArea();
// Whether the screen has room for the doubled main window.
bool screenHoldsDoubled();
// Whether a player who has not chosen gets the doubled size: the work area holds the doubled
// window half as large again each way, or the display is as fine as doublingDotsPerInch says
// (platform/display.h), and either way it holds the doubled window.
bool doubledByDefault();

// The size the command line asked for, 1 or 2; 0 when it asked for none.
extern int askedPresentScale;
// The scale to show at before a player is known (the player dialog): the command line's, else
// the one doubledByDefault gives.
int scaleBeforePlayer();
// Shows the game at scale 1 or 2 from now on, where the game chooses the scale (not on the page
// in a browser, which fits its own to the phone or the screen it is on).
void showAtScale(int scale);
