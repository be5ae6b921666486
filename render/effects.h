// The two board animations: kind 2 shakes the board, kind 5 zooms a face over it.
#pragma once

#include <cstdint>

#include "platform/surface.h"

constexpr int EFFECT_SHAKE = 2;
constexpr int EFFECT_ZOOM = 5;
// How long each of the shake's pictures stays on the screen: a frame of a 120 Hz screen, so the
// game's 50 pictures take 400 ms.
constexpr std::uint32_t SHAKE_FRAME_MS = 8;

// Where the shake takes its offsets from: the game's own generator, so a shake uses up the same
// draws wherever it runs.
using ShakeRandom = std::int32_t (*)();

// Shows the board, runs the effect straight on the window, and shows the board again. The shake
// draws its offsets from `random`.
void playEffect(int kind, int first, int second, int third, ShakeRandom random);
// Told of each effect as it starts, for a tool that reports what the player saw; none by default.
extern void (*effectStarted)(int kind);

// The effects' frames alone, drawn onto any surface: `frames` copies of the back buffer shifted
// by 0..range-1 pixels, SHAKE_FRAME_MS apart; the zoom of the cell scratch's picture with its frame wait and hold.
void drawShake(Surface& target, int frames, int range, ShakeRandom random);

// The zoom's frames in board pixels: frame 0 is the picture unscaled at the centre, 1..17 the
// drift up-left, 18..28 the final growth. Each square is the picture stretched to `size`.
constexpr int ZOOM_FRAMES = 29;
struct ZoomFrame {
    int x, y, size;
};
ZoomFrame zoomFrameAt(int frame);
void drawZoom(Surface& target, int frameWait, int hold);
