// What a launched wait costs quorb-script in a crowded folder: the player dialog's face strip
// ticks all along, and each run reports how often the runner listed the folder for its file
// events, beside the time it took.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/quorb-script/script_launch.h"
#include "tools/quorb-script/script_runner.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own holding that many files of somebody else's, the working directory while
// it lasts.
struct CrowdedFolder {
    fs::path path;
    fs::path previous;
    explicit CrowdedFolder(int files) {
        std::string pattern = (fs::temp_directory_path() / "quorb-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        path = pattern;
        for (int i = 0; i < files; ++i)
            std::ofstream(path / ("note" + std::to_string(i) + ".txt")) << i;
        previous = fs::current_path();
        fs::current_path(path);
    }
    ~CrowdedFolder() {
        if (path.empty()) return;
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Arguments: files in the folder, seconds of waiting in the player dialog.
void BM_WaitInPlayerDialog(benchmark::State& state) {
    CrowdedFolder folder(static_cast<int>(state.range(0)));
    if (folder.path.empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string script = "launch\nexpect-dialog IDD_PLAYER\nwait " +
                               std::to_string(state.range(1) * 1000) + "\nkey Escape\n";
    long long listings = 0;
    for (auto _ : state) {
        std::istringstream in(script);
        std::ostringstream out, err;
        long long before = folderListings();
        if (runScript(in, nullptr, out, err) != 0) state.SkipWithError("the run failed");
        listings += folderListings() - before;
    }
    state.counters["listings"] =
        benchmark::Counter(static_cast<double>(listings), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WaitInPlayerDialog)
    ->ArgsProduct({{0, 2000}, {60, 3600}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
