// Sound through SDL audio. The device opens on the first sound; when there is none, the game
// goes on in silence. Each sound is converted to the device's format and queued, replacing what
// was still playing. Between sounds the device is paused, so that a quiet game costs nothing.
#include <SDL.h>
#include <glob.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl.h"
#include "platform/wav.h"

namespace {
enum class AudioState { Untried, Open, Failed };

struct SdlAudio {
    AudioState state = AudioState::Untried;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec spec{};
    bool playing = false;
};

SdlAudio audio;

bool exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// Whether there is anything to play on: a sound server, or a sound card for ALSA. Without one,
// SDL would fall back on ALSA, and alsa-lib tells the terminal at length that it found no
// device; the game is quiet instead. An audio driver the player chose is always tried.
bool soundOutputThere() {
    if (std::getenv("SDL_AUDIODRIVER")) return true;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::string dir = runtime;
        if (exists(dir + "/pulse/native") || exists(dir + "/pipewire-0")) return true;
    }
    glob_t found{};
    bool card = glob("/dev/snd/pcmC*", 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    return card;
}

bool openAudio() {
    if (audio.state != AudioState::Untried) return audio.state == AudioState::Open;
    audio.state = AudioState::Failed;
    if (!soundOutputThere()) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512; // a click must sound with the click, not a tenth of a second later
    audio.device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &audio.spec,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (audio.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audio.state = AudioState::Open;
    return true;
}

// The sound's samples in the device's format; empty when it cannot be converted.
std::vector<Uint8> convertForDevice(const WavSound& sound) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16LSB, static_cast<Uint8>(sound.channels), sound.sampleRate,
                          audio.spec.format, audio.spec.channels, audio.spec.freq) < 0)
        return {};
    if (sound.sampleBytes > static_cast<std::size_t>(SDL_MAX_SINT32 / 16)) return {};
    int length = static_cast<int>(sound.sampleBytes);
    std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                              (cvt.len_mult > 0 ? cvt.len_mult : 1));
    SDL_memcpy(buffer.data(), sound.samples, sound.sampleBytes);
    if (cvt.needed) {
        cvt.buf = buffer.data();
        cvt.len = length;
        if (SDL_ConvertAudio(&cvt) != 0) return {};
        buffer.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        buffer.resize(sound.sampleBytes);
    }
    return buffer;
}
} // namespace

void backendPlaySound(std::string_view, const unsigned char* wav, std::size_t size) {
    WavSound sound;
    if (!readWav(wav, size, sound) || sound.sampleBytes == 0) return;
    if (!openAudio()) return;
    std::vector<Uint8> samples = convertForDevice(sound);
    SDL_ClearQueuedAudio(audio.device);
    if (samples.empty()) return;
    SDL_QueueAudio(audio.device, samples.data(), static_cast<Uint32>(samples.size()));
    SDL_PauseAudioDevice(audio.device, 0);
    audio.playing = true;
}

std::uint32_t sdlAudioDelayMs() {
    if (audio.state != AudioState::Open || audio.spec.freq <= 0) return 0;
    return static_cast<std::uint32_t>((audio.spec.samples * 1000 + audio.spec.freq - 1) /
                                      audio.spec.freq);
}

std::uint32_t sdlAudioTimeLeft() {
    if (!audio.playing) return 0;
    Uint32 queued = SDL_GetQueuedAudioSize(audio.device);
    if (queued == 0) {
        // The last samples may still be in the device's buffer; they go out within a period.
        SDL_PauseAudioDevice(audio.device, 1);
        audio.playing = false;
        return 0;
    }
    int frameBytes = SDL_AUDIO_BITSIZE(audio.spec.format) / 8 * audio.spec.channels;
    std::uint64_t ms = static_cast<std::uint64_t>(queued) * 1000 /
                       (static_cast<std::uint64_t>(frameBytes) * audio.spec.freq);
    return static_cast<std::uint32_t>(ms) + 20;
}
