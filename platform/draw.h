// Drawing the dialog look: the UI font (an 8-point sans serif, 13-pixel lines) and the grey
// three-dimensional edges of classic controls.
#pragma once

#include <string_view>

#include "platform/surface.h"

// Classic desktop colours.
constexpr Colour COLOUR_FACE = rgb(192, 192, 192);
constexpr Colour COLOUR_LIGHT = rgb(255, 255, 255);
constexpr Colour COLOUR_SHADOW = rgb(128, 128, 128);
constexpr Colour COLOUR_DARK = rgb(0, 0, 0);
constexpr Colour COLOUR_WINDOW = rgb(255, 255, 255);
constexpr Colour COLOUR_TEXT = rgb(0, 0, 0);
constexpr Colour COLOUR_GREY_TEXT = rgb(128, 128, 128);
constexpr Colour COLOUR_SELECTION = rgb(0, 0, 128);
constexpr Colour COLOUR_SELECTED_TEXT = rgb(255, 255, 255);

// Text is Latin-1, one byte a character. With mnemonics, "&x" underlines x and "&&" is "&".
constexpr int TEXT_LINE_HEIGHT = 13;
int textWidth(std::string_view text, bool mnemonics = false);
// (x, y) is the top-left of the 13-pixel line.
void drawText(Surface& surface, int x, int y, std::string_view text, Colour colour,
              bool mnemonics = false);
// The same, drawn inside the clip rectangle only: text longer than a field is cut at its edge.
void drawText(Surface& surface, Rect clip, int x, int y, std::string_view text, Colour colour,
              bool mnemonics = false);
// Grey letters with a white shadow, as disabled labels look.
void drawGreyText(Surface& surface, int x, int y, std::string_view text, bool mnemonics = false);
// The character that "&" marks, upper-cased, or 0.
char mnemonicOf(std::string_view text);
// How many leading characters fit in the width.
int charactersThatFit(std::string_view text, int width);

// Edges: raised (buttons), sunken (fields: two pixels), a one-pixel frame, a dotted focus frame.
void drawRaisedEdge(Surface& surface, Rect rect);
// The outer edge of a window's frame: face and black outside, white and shadow inside.
void drawWindowEdge(Surface& surface, Rect rect);
void drawSunkenEdge(Surface& surface, Rect rect);
void drawFrame(Surface& surface, Rect rect, Colour colour);
void drawFocusFrame(Surface& surface, Rect rect);
// A small black arrow pointing down (dir 1) or up (dir -1), centred in rect.
void drawArrow(Surface& surface, Rect rect, int direction, Colour colour);
