// Sounds straight from the WAVE resources in memory, played while the game goes on. The
// resources live as long as the program, as SND_MEMORY with SND_ASYNC needs; a new sound cuts
// off the one playing.
#include <windows.h>
#include <mmsystem.h>

#include "platform/backend.h"
#include "platform/wav.h"

void backendPlaySound(std::string_view, const unsigned char* wav, std::size_t size) {
    // A broken sound is silence, never a fault in the player's code.
    WavSound sound;
    if (!wav || !readWav(wav, size, sound) || sound.sampleBytes == 0) return;
    PlaySoundA(reinterpret_cast<LPCSTR>(wav), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}
