// The portrait of Quillan, the old sage of the puzzles, painted from shapes.
#pragma once

#include "canvas.h"

// A size x size portrait, drawn four times larger and shrunk.
Canvas drawSage(int size);
