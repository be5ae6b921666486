// How long the board drawing takes, without the waits: the headless clock turns every sleep into
// a step of virtual time, so what is measured is the drawing alone.
#include <benchmark/benchmark.h>

#include "engine/board_paint.h"
#include "engine/reward_random.h"
#include "engine/setup.h"
#include "engine/state.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "render/board.h"
#include "render/cell_drawing.h"
#include "render/effects.h"
#include "resources/game_resources.h"

namespace {

void startBoard(int scaleWanted) {
    resetHeadless(0);
    registerGameResources();
    if (mainWindow) destroyWindow(mainWindow);
    boardScale = scaleWanted;
    int w = 0, h = 0;
    setupBoardGeometry(w, h);
    mainWindow = createWindow("Quorb - Trials of Tiles", "", w * boardScale, h * boardScale);
    loadTileSheet();
    createBoardSurfaces();
    newPuzzleState();
    maxColour = 4;
    puzzleState.ringDelay = 0;
}

// Arguments: ring style, colour.
void BM_DrawCell(benchmark::State& state) {
    startBoard(1);
    puzzleState.ringStyle = static_cast<int>(state.range(0));
    int colour = static_cast<int>(state.range(1));
    for (auto _ : state)
        drawPuzzleCell(5, 9, colour);
}
BENCHMARK(BM_DrawCell)->ArgNames({"rings", "colour"})->Args({0, 2})->Args({1, 0})->Args({1, 2});

// Argument: the scale.
void BM_PaintBoard(benchmark::State& state) {
    startBoard(static_cast<int>(state.range(0)));
    puzzleState.puzzleIndex = 6;
    setupPuzzle(); // a ring puzzle: the most boxes a paint draws
    for (auto _ : state)
        paintBoard(windowSurface(mainWindow));
}
BENCHMARK(BM_PaintBoard)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_Shake(benchmark::State& state) {
    startBoard(1);
    paintBoard(windowSurface(mainWindow));
    rewardRandomSeed(77);
    for (auto _ : state)
        playEffect(EFFECT_SHAKE, 50, 4, 0, rewardRandomNext);
}
BENCHMARK(BM_Shake)->Unit(benchmark::kMicrosecond);

void BM_Zoom(benchmark::State& state) {
    startBoard(1);
    paintBoard(windowSurface(mainWindow));
    scaledCopy(CellScratch, 0, 0, 99, 99, TileSheet, 396, 0, RasterOp::Copy);
    for (auto _ : state)
        playEffect(EFFECT_ZOOM, 30, 1500, 0, rewardRandomNext);
}
BENCHMARK(BM_Zoom)->Unit(benchmark::kMicrosecond);

// Argument: the puzzle index. 5 scrambles with 300 silent clicks, 6 draws rings, 13 swaps.
void BM_SetupAndRepaint(benchmark::State& state) {
    startBoard(1);
    seedPuzzleRandom(1234);
    int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        puzzleState.puzzleIndex = index;
        setupPuzzle();
        paintBoard(windowSurface(mainWindow));
    }
}
BENCHMARK(BM_SetupAndRepaint)
    ->ArgName("puzzle")
    ->Arg(5)
    ->Arg(6)
    ->Arg(13)
    ->Arg(21)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
