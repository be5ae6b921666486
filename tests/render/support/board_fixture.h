// A fresh game window and board surfaces for each test, on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/surface.h"

// Puts the state back to a just-started game at the given scale: a new window, surfaces and a
// solved board, no rings, the call log cleared and on, the virtual clock at 0.
void resetBoardForTest(int scaleWanted = 1);
// A tile sheet whose every pixel differs from its neighbours, to see where art is taken from.
Surface patternTileSheet();
// Every pixel of the rectangle equal in both surfaces.
bool sameRegion(const Surface& a, int ax, int ay, const Surface& b, int bx, int by, int width,
                int height);
// Writes the surface as a PNG; false when PNG support is not built in or the write fails.
bool writePng(const Surface& surface, const std::string& path);

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override { resetBoardForTest(); }
};
