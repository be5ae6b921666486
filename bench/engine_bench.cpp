// How fast the engine sets up a puzzle and answers a click, on the headless backend.
#include <benchmark/benchmark.h>

#include "engine/click.h"
#include "engine/setup.h"
#include "engine/state.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "render/render_log.h"

namespace {

void startGame() {
    resetHeadless(1000);
    if (mainWindow == 0) mainWindow = createWindow("Quorb - Trials of Tiles", "Quorb", 396, 396);
    boardScale = 1;
    newPuzzleState();
}

// Nothing a benchmark does should pile up in the records of what was drawn or heard.
void forgetRecords() {
    drawCellCalls.clear();
    effectCalls.clear();
    clearHeadlessEvents();
}

void BM_SetupPuzzle(benchmark::State& state) {
    startGame();
    const int index = static_cast<int>(state.range(0));
    for (auto _ : state) {
        puzzleState.puzzleIndex = index;
        puzzleState.clickCount = 0;
        setupPuzzle();
        benchmark::DoNotOptimize(puzzleState.board.tiles[0]);
        forgetRecords();
    }
}
BENCHMARK(BM_SetupPuzzle)->DenseRange(0, PUZZLE_COUNT - 1);

// One player's click, from a fresh start position each time. Two tiles of the start are
// exchanged so that no single click can solve the board and start the celebration.
void BM_HandleClick(benchmark::State& state) {
    startGame();
    puzzleState.puzzleIndex = static_cast<int>(state.range(0));
    setupPuzzle();
    swapCells(0, 1);
    unsigned char start[PUZZLE_STATE_BYTES];
    savePuzzleStateBytes(start);
    int n = 0;
    for (auto _ : state) {
        loadPuzzleStateBytes(start);
        int cell = (n * 7) % BOARD_CELLS;
        clickState.leftButton = n % 3 == 2 ? 0 : 1;
        handleClick((cell % 4) * 99 + 49, (cell / 4) * 99 + 49);
        benchmark::DoNotOptimize(puzzleState.clickCount);
        forgetRecords();
        ++n;
    }
}
BENCHMARK(BM_HandleClick)->DenseRange(0, PUZZLE_COUNT - 1);

} // namespace

BENCHMARK_MAIN();
