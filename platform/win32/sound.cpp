// Sounds straight from the WAVE resources in memory, played while the game goes on. The
// resources live as long as the program, as SND_MEMORY with SND_ASYNC needs; a new sound cuts
// off the one playing. QUORB_SOUND_LOG may name a file that gets the name of every sound handed
// to PlaySound, a line each, in order: the sound test under Wine reads it.
#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/wav.h"

namespace {
void noteSound(std::string_view name) {
    const char* path = std::getenv("QUORB_SOUND_LOG");
    if (!path || !*path) return;
    if (std::FILE* log = std::fopen(path, "ab")) {
        std::fprintf(log, "%s\n", std::string(name).c_str());
        std::fclose(log);
    }
}
} // namespace

void backendPlaySound(std::string_view name, const unsigned char* wav, std::size_t size) {
    // A broken sound is silence, never a fault in the player's code.
    WavSound sound;
    if (!wav || !readWav(wav, size, sound) || sound.sampleBytes == 0) return;
    noteSound(name);
    PlaySoundA(reinterpret_cast<LPCSTR>(wav), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}
