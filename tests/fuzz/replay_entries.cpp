// Every fuzz target's entry, under a name of its own, so one test binary can replay them all.
#define LLVMFuzzerTestOneInput replayPlayerFile
#include "tests/fuzz/fuzz_player_file.cpp"
#undef LLVMFuzzerTestOneInput
// C linkage leaves no room for overloads, so each entry needs its own name, spelled as
// replay_test.cpp declares it.
#define LLVMFuzzerTestOneInput replayLastPlayer
#include "tests/fuzz/fuzz_last_player.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayTextResource
#include "tests/fuzz/fuzz_text_resource.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayBmp
#include "tests/fuzz/fuzz_bmp.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayWav
#include "tests/fuzz/fuzz_wav.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayScriptParser
#include "tests/fuzz/fuzz_script_parser.cpp"
#undef LLVMFuzzerTestOneInput
// Its unnamed-namespace helper shares this translation unit with every other target, so helper
// names must not clash.
#define LLVMFuzzerTestOneInput replayMovie
#include "tests/fuzz/fuzz_movie.cpp"
#undef LLVMFuzzerTestOneInput
// Writes the same Fuzz.ply as replayPlayerFile, in the one folder per process, but keeps its own
// "named" flag.
#define LLVMFuzzerTestOneInput replayProfileValues
#include "tests/fuzz/fuzz_profile_values.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput replayScriptOutput
#include "tests/fuzz/fuzz_script_output.cpp"
