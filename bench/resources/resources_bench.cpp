// The cost of the resources being stored compressed: the first look at a resource decodes it
// (the face strip is the largest, 948 KB), every later look finds the decoded copy.
#include <benchmark/benchmark.h>

#include "game_resources.h"
#include "platform/resources.h"

namespace {
void BM_FirstLookAtEveryBitmapAndSound(benchmark::State& state) {
    for (auto _ : state) {
        registerGameResources(); // registered packed again: the decoded copies go
        for (const char* name : {"IDB_FACES", "IDB_QUORB"})
            benchmark::DoNotOptimize(findResource("BITMAP", name).data);
        for (const char* name : {"IDS_TADA", "IDS_NO_NO", "IDS_CLICK"})
            benchmark::DoNotOptimize(findResource("WAVE", name).data);
    }
}
BENCHMARK(BM_FirstLookAtEveryBitmapAndSound)->Unit(benchmark::kMillisecond);

void BM_LaterLook(benchmark::State& state) {
    registerGameResources();
    findResource("BITMAP", "IDB_FACES");
    for (auto _ : state)
        benchmark::DoNotOptimize(findResource("BITMAP", "IDB_FACES").data);
}
BENCHMARK(BM_LaterLook);
} // namespace

BENCHMARK_MAIN();
