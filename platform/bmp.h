// BMP reader for the game's bitmaps: uncompressed 24- and 32-bit images, bottom-up or top-down.
#pragma once

#include <cstddef>

#include "platform/surface.h"

// Fills `out` and returns true when the bytes hold a whole image this reader understands; on
// anything else (short, truncated, another format) returns false and leaves `out` untouched.
bool readBmp(const unsigned char* data, std::size_t size, Surface& out);
