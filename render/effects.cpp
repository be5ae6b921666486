// The board's two animations, the shake and the zoom, drawn straight onto the window.
#include "render/effects.h"

#include "platform/clock.h"
#include "platform/window.h"
#include "render/board.h"
#include "render/render_log.h"

namespace {
int drawScale() {
    return boardScale == 2 ? 2 : 1;
}

void waitMs(int ms) {
    if (ms > 0) sleepMs(static_cast<std::uint32_t>(ms));
}

// Stretches the scratch's picture onto the target with its top-left at board point (x, y).
void zoomFrame(Surface& target, int x, int y, int size) {
    int s = drawScale();
    int picture = boardGeometry.cellWidth * s;
    stretchBlit(target, x * s, (y + boardTop) * s, size * s, size * s, CellScratch, 0, 0, picture,
                picture, RasterOp::Copy);
}
} // namespace

void drawShake(Surface& target, int frames, int range, ShakeRandom random) {
    if (range < 1) return; // offsets are taken modulo the range
    int s = drawScale();
    int side = (boardGeometry.width - 2 * range) * s;
    // Drawn as fast as they come, the frames would all pass within one refresh of the screen and
    // the player would see nothing move: each shows for SHAKE_FRAME_MS, timed from the start so
    // that slow drawing does not stretch the shake.
    std::uint32_t start = tickCount();
    for (int frame = 0; frame < frames; ++frame) {
        int dx = random() % range;
        int dy = random() % range;
        blit(target, dx * s, (dy + boardTop) * s, side, side, BackBuffer, 0, 0, RasterOp::Copy);
        std::uint32_t due = SHAKE_FRAME_MS * static_cast<std::uint32_t>(frame + 1);
        std::uint32_t spent = tickCount() - start;
        sleepMs(spent < due ? due - spent : 0);
    }
}

ZoomFrame zoomFrameAt(int frame) {
    int w = boardGeometry.cellWidth;
    int h = boardGeometry.cellHeight;
    constexpr int driftFrames = 17; // d = 0, 6, .., 96 while d is below the cell width
    if (frame <= 0) return {w + w / 2, h + h / 2, w};
    if (frame <= driftFrames) {
        int d = 6 * (frame - 1);
        return {w + w / 2 - d, h + h / 2 - d, w + d / 2};
    }
    int e = w + 10 * (frame - driftFrames - 1); // e = 99, 109, .., 199 while below 2W + 7
    return {w / 2, h / 2, w + e};
}

void drawZoom(Surface& target, int frameWait, int hold) {
    // Nothing is erased between frames, so the drift leaves a trail behind it.
    for (int frame = 0; frame < ZOOM_FRAMES; ++frame) {
        ZoomFrame f = zoomFrameAt(frame);
        zoomFrame(target, f.x, f.y, f.size);
        if (frame > 0) waitMs(frameWait);
    }
    waitMs(hold);
}

void (*effectStarted)(int kind) = nullptr;

void playEffect(int kind, int first, int second, int third, ShakeRandom random) {
    if (effectStarted) effectStarted(kind);
    if (renderSpy) renderSpy->effectPlayed({kind, first, second, third});
    Surface& window = windowSurface(mainWindow);
    presentBoard(&window);
    if (kind == EFFECT_SHAKE && random) drawShake(window, first, second, random);
    if (kind == EFFECT_ZOOM) drawZoom(window, first, second);
    presentBoard(&window);
}
