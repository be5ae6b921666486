// A small reader for our own WAVE sounds: RIFF/WAVE, 16-bit PCM, mono or stereo, any rate.
#pragma once

#include <cstddef>

struct WavSound {
    int channels = 0;   // 1 or 2
    int sampleRate = 0; // frames per second
    const unsigned char* samples =
        nullptr;                 // little-endian 16-bit, interleaved; points into the file
    std::size_t sampleBytes = 0; // whole frames only
};

// Reads the format and finds the samples of a WAVE file held in memory. Returns false for
// anything that is not a sound we can play; never reads outside [data, data + size).
// A data chunk that claims more than the file holds is cut to what is there, as a file that
// was cut short still plays what it has.
bool readWav(const unsigned char* data, std::size_t size, WavSound& sound);
