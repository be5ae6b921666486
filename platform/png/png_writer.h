// Our one PNG writer, on zlib: plain RGB pictures and animated ones (APNG), written chunk by
// chunk to an open file. A frame's rows are asked for one at a time and deflated through a small
// buffer, so a picture of any size or any number of frames costs a few rows of memory and zlib's
// state. The screenshots of the headless backend, the face generator's icons and the movie
// exporter all write their pictures with it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

// Fills `rgb` with row y of the area being written: three bytes (red, green, blue) a pixel.
using PngRows = std::function<void(int y, unsigned char* rgb)>;

// How hard zlib works: the screenshots and icons are small and written once, the exporter's
// frames are many.
constexpr int PNG_PACK_BEST = 9;
constexpr int PNG_PACK_FAST = 6;

// A plain 8-bit RGB picture of width x height. False when a write fails or the size is none.
bool writePng(std::FILE* file, int width, int height, const PngRows& rows,
              int level = PNG_PACK_BEST);

// An animated picture, one frame after another. The first frame is the whole picture (and is
// what a reader without animation shows); each later one covers a rectangle of it, drawn over
// what stood before. The animation plays once and stays on its last frame.
struct ApngWriter {
    std::FILE* file = nullptr;
    int width = 0;
    int height = 0;
    int level = PNG_PACK_FAST;
    std::uint32_t frames = 0;
    std::uint32_t sequence = 0;
    long frameCountAt = -1; // where the animation control's frame count stands in the file
    bool ok = false;
};

// Writes the signature, the header and a placeholder animation control. False on a failed write.
bool apngBegin(ApngWriter& writer, std::FILE* file, int width, int height,
               int level = PNG_PACK_FAST);
// One frame: the rectangle at (left, top) of size w x h, standing for delayMs (at most 65535; a
// longer wait is cut there). The first frame must be the whole picture.
bool apngFrame(ApngWriter& writer, int left, int top, int w, int h, std::uint32_t delayMs,
               const PngRows& rows);
// Writes the end and goes back to put the number of frames in the animation control. False when
// any write of this picture failed.
bool apngEnd(ApngWriter& writer);
