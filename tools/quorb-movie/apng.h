// Animated PNG pictures, written by hand on zlib: the PNG signature and header, an animation
// control chunk, then each frame as its frame control chunk and its image data (the first in
// IDAT, so a reader without animation shows it, the rest in fdAT).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

struct ApngFrames {
    int width = 0;
    int height = 0;
    std::vector<std::string> images;     // each frame's compressed, filtered rows
    std::vector<Rect> areas;             // where each frame's rows go on the picture
    std::vector<std::uint32_t> delaysMs; // how long each frame stands
};

// Adds one frame of the frames' size (the first frame sets the size). With the frame before it,
// only the rectangle where the two differ is kept: a gliding pointer costs a few hundred bytes.
void addApngFrame(ApngFrames& frames, const Surface& surface, const Surface* before,
                  std::uint32_t delayMs);
// The whole file's bytes; the animation plays once and stays on its last frame.
std::string apngBytes(const ApngFrames& frames);
