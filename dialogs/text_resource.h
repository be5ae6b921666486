// Fills a list box with the lines of a "MYFILE" text resource: 1 on success, 0 on failure.
//
// The texts are CR LF lines: a CR ends a line, an LF is skipped, and a last line without its CR
// is left out. A line longer than TEXT_LINE_LIMIT characters is cut there; the rest of it is
// dropped, not wrapped onto a line of its own.
#pragma once

#include "platform/window.h"

constexpr int TEXT_LINE_LIMIT = 299;

int loadTextResource(WindowId dialog, int listBoxId, const char* name);
