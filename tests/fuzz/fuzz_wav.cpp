// Any bytes as a sound: the reader either says no or points at whole frames inside the bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WavSound sound;
    if (!readWav(data, size, sound)) return 0;
    if (sound.channels != 1 && sound.channels != 2) std::abort();
    if (sound.sampleRate <= 0) std::abort();
    if (sound.sampleBytes % (2u * static_cast<unsigned>(sound.channels)) != 0) std::abort();
    if (sound.sampleBytes) {
        if (sound.samples < data || sound.samples + sound.sampleBytes > data + size) std::abort();
        // Touch every byte so the sanitizer sees any read past the end.
        volatile unsigned sum = 0;
        for (std::size_t i = 0; i < sound.sampleBytes; ++i)
            sum = sum + sound.samples[i];
    }
    return 0;
}
