// Reads what the game sent to SDL's disk audio driver (raw 16-bit stereo at 44100 Hz, as the game
// opens its device) and finds the game's own sounds in it, sample for sample: each WAVE resource
// is converted to the device's format as SDL converts it, and the output is walked from start to
// end. Every sound must be one of ours, played from its first sample on, either to its end or
// until the next sound cuts it off; everything else must be silence.
//   quorb-sound-check find RAW NAME FROM   exit 0 once NAME has started at or after byte FROM
//   quorb-sound-check check RAW EVENTS     judge a whole run against its events
// EVENTS holds lines "KIND BYTES": the output's size when the test sent a valid click ("click"),
// a refused click ("refused") or the solving click ("solve"), in the order sent.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/wav.h"
#include "resources/game_resources.h"

namespace {
constexpr int RATE = 44100;
constexpr int FRAME_BYTES = 4; // 16-bit stereo

struct Sound {
    std::string name;
    std::vector<std::int16_t> samples; // interleaved stereo
    long frames = 0;
    long lead = 0; // silent frames before the first sound
};

struct Play {
    const Sound* sound = nullptr;
    long onset = 0;
    long length = 0; // frames that came out as they should
    bool whole() const { return length == sound->frames; }
};

double ms(long frames) {
    return frames * 1000.0 / RATE;
}

bool loadSound(const char* name, Sound& out) {
    ResourceData wav = findResource("WAVE", name);
    WavSound sound;
    if (!wav.data || !readWav(wav.data, wav.size, sound)) return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16LSB, static_cast<Uint8>(sound.channels), sound.sampleRate,
                          AUDIO_S16LSB, 2, RATE) < 0)
        return false;
    std::vector<Uint8> buffer(sound.sampleBytes * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), sound.samples, sound.sampleBytes);
    std::size_t bytes = sound.sampleBytes;
    if (cvt.needed) {
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(sound.sampleBytes);
        if (SDL_ConvertAudio(&cvt) != 0) return false;
        bytes = static_cast<std::size_t>(cvt.len_cvt);
    }
    out.name = name;
    out.frames = static_cast<long>(bytes / FRAME_BYTES);
    out.samples.resize(static_cast<std::size_t>(out.frames) * 2);
    std::memcpy(out.samples.data(), buffer.data(), out.samples.size() * 2);
    while (out.lead < out.frames && out.samples[out.lead * 2] == 0 &&
           out.samples[out.lead * 2 + 1] == 0)
        ++out.lead;
    return true;
}

std::vector<std::int16_t> readOutput(const char* path) {
    std::vector<std::int16_t> out;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.resize(bytes.size() / FRAME_BYTES * 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

long matchLength(const std::vector<std::int16_t>& out, const Sound& s, long onset) {
    long frames = static_cast<long>(out.size() / 2);
    if (onset < 0) return 0;
    long j = 0;
    while (onset + j < frames && j < s.frames && out[(onset + j) * 2] == s.samples[j * 2] &&
           out[(onset + j) * 2 + 1] == s.samples[j * 2 + 1])
        ++j;
    return j;
}

// Splits the output into the sounds that were played. Returns false, saying why, when some of
// it is neither silence nor one of the game's sounds.
bool findPlays(const std::vector<std::int16_t>& out, const std::vector<Sound>& sounds,
               std::vector<Play>& plays, std::string& why) {
    long frames = static_cast<long>(out.size() / 2);
    long i = 0;
    while (i < frames) {
        if (out[i * 2] == 0 && out[i * 2 + 1] == 0) {
            ++i;
            continue;
        }
        Play best;
        for (const Sound& s : sounds) {
            long onset = i - s.lead;
            long length = matchLength(out, s, onset);
            if (onset + length > i && length > best.length) best = {&s, onset, length};
        }
        if (!best.sound) {
            why = "at " + std::to_string(ms(i)) + " ms the output is neither silence nor a sound";
            return false;
        }
        plays.push_back(best);
        i = best.onset + best.length;
    }
    return true;
}

struct Event {
    std::string kind;
    long frame = 0;
};

const char* soundOf(const std::string& kind) {
    if (kind == "click") return "IDS_CLICK";
    if (kind == "refused") return "IDS_NO_NO";
    return "IDS_TADA";
}

int fail(const std::string& why) {
    std::printf("FAIL: %s\n", why.c_str());
    return 1;
}

// The run's verdict: the sounds that begin at the first event or later must be, one for each
// event in order, its own sound, starting after its event and before the next one. A sound plays
// whole unless the next cuts it off, and the no-no of a refused click must be cut off by the solve
// that follows it. The solving click's own click may be cut off by the fanfare before it has
// reached the output at all, so it is heard or not.
int judge(const std::vector<Play>& allPlays, const std::vector<Event>& events, long frames) {
    if (events.empty()) return fail("no events");
    std::vector<Play> plays;
    for (const Play& p : allPlays)
        if (p.onset + p.length > events[0].frame) plays.push_back(p);
    std::printf("sounds after the first event:\n");
    for (const Play& p : plays)
        std::printf("  %-9s at %8.1f ms, %7.1f of %7.1f ms%s\n", p.sound->name.c_str(), ms(p.onset),
                    ms(p.length), ms(p.sound->frames), p.whole() ? "" : " (cut off)");
    if (!plays.empty() && plays.back().onset + plays.back().sound->frames > frames)
        return fail("the output ends before the last sound has played out");
    std::vector<Play> heard;
    for (std::size_t k = 0; k < plays.size(); ++k) {
        bool solveClick = k + 1 < plays.size() && heard.size() < events.size() &&
                          events[heard.size()].kind == "solve" &&
                          plays[k].sound->name == "IDS_CLICK" &&
                          plays[k + 1].sound->name == "IDS_TADA";
        if (!solveClick) {
            heard.push_back(plays[k]);
        } else if (plays[k].whole()) {
            // The fanfare starts with the solve, before the zoom: it cuts the click short.
            return fail("the solving click's click played out whole before the fanfare began");
        }
    }
    if (heard.size() != events.size())
        return fail("expected " + std::to_string(events.size()) + " sounds, heard " +
                    std::to_string(heard.size()));
    for (std::size_t k = 0; k < events.size(); ++k) {
        const Play& p = heard[k];
        const std::string& kind = events[k].kind;
        bool last = k + 1 == events.size();
        if (p.sound->name != soundOf(kind)) return fail(kind + " played " + p.sound->name);
        if (p.onset < events[k].frame) return fail(p.sound->name + " started before its event");
        if (!last && p.onset >= events[k + 1].frame)
            return fail(p.sound->name + " started only after the next event");
        std::printf("%-9s starts %5.1f ms of output after its event (%s)\n", p.sound->name.c_str(),
                    ms(p.onset - events[k].frame), kind.c_str());
        bool cutBySolve = kind == "refused" && !last && events[k + 1].kind == "solve";
        if (cutBySolve && p.whole())
            return fail("the no-no played to its end: the solve did not cut it off");
        if (!cutBySolve && !p.whole()) return fail(p.sound->name + " was cut short");
    }
    // Cut off means the next sound starts where the last one stops, with nothing in between.
    for (std::size_t k = 0; k + 1 < plays.size(); ++k) {
        long end = plays[k].onset + plays[k].length;
        if (!plays[k].whole() && plays[k + 1].onset > end)
            return fail(plays[k].sound->name + " stopped " +
                        std::to_string(ms(plays[k + 1].onset - end)) +
                        " ms before the next sound started");
        if (plays[k + 1].onset < end - 8) return fail("two sounds overlap");
    }
    std::printf("every sound in order, sample for sample, silence between\n");
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s find RAW NAME FROM | check RAW EVENTS\n", argv[0]);
        return 2;
    }
    registerGameResources();
    std::vector<Sound> sounds(3);
    const char* names[] = {"IDS_CLICK", "IDS_NO_NO", "IDS_TADA"};
    for (int k = 0; k < 3; ++k)
        if (!loadSound(names[k], sounds[static_cast<std::size_t>(k)]))
            return fail(std::string("cannot read the sound ") + names[k]);
    std::vector<std::int16_t> out = readOutput(argv[2]);
    std::vector<Play> plays;
    std::string why;
    bool clean = findPlays(out, sounds, plays, why);
    std::string mode = argv[1];
    if (mode == "find" && argc == 5) {
        long from = std::atol(argv[4]) / FRAME_BYTES;
        for (const Play& p : plays)
            if (p.sound->name == argv[3] && p.onset >= from) return 0;
        return 1;
    }
    if (mode != "check") return 2;
    if (!clean) return fail(why);
    std::vector<Event> events;
    std::ifstream in(argv[3]);
    Event e;
    long bytes = 0;
    while (in >> e.kind >> bytes) {
        e.frame = bytes / FRAME_BYTES;
        events.push_back(e);
    }
    return judge(plays, events, static_cast<long>(out.size() / 2));
}
