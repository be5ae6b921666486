// The seed corpora and the inputs that once found faults, fed to the fuzz entries as plain tests:
// a fault that comes back fails here in every build, fuzzer or not. A target aborts on a bad
// result, which fails the test binary.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

extern "C" int replayPlayerFile(const std::uint8_t*, std::size_t);
extern "C" int replayLastPlayer(const std::uint8_t*, std::size_t);
extern "C" int replayTextResource(const std::uint8_t*, std::size_t);
extern "C" int replayBmp(const std::uint8_t*, std::size_t);
extern "C" int replayWav(const std::uint8_t*, std::size_t);
extern "C" int replayScriptParser(const std::uint8_t*, std::size_t);
extern "C" int replayMovie(const std::uint8_t*, std::size_t);
extern "C" int replayProfileValues(const std::uint8_t*, std::size_t);
extern "C" int replayScriptOutput(const std::uint8_t*, std::size_t);

namespace {

struct Target {
    const char* folder;
    int (*entry)(const std::uint8_t*, std::size_t);
};

const Target targets[] = {
    {"player_file", replayPlayerFile},
    {"last_player", replayLastPlayer},
    {"text_resource", replayTextResource},
    {"bmp", replayBmp},
    {"wav", replayWav},
    {"script_parser", replayScriptParser},
    {"movie", replayMovie},
    {"profile_values", replayProfileValues},
    {"script_output", replayScriptOutput},
};

class FuzzReplay : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzReplay, EveryKeptInputRunsClean) {
    fs::path folder = fs::path(QUORB_FUZZ_CORPUS) / GetParam().folder;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(GetParam().entry(bytes.data(), bytes.size()), 0);
        ++count;
    }
    EXPECT_GT(count, 0) << "a target without seeds";
    // The empty input too, which no file in a corpus stands for.
    EXPECT_EQ(GetParam().entry(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(targets),
                         [](const auto& info) { return std::string(info.param.folder); });

} // namespace
