// A record of the board drawing calls, for tests that care what was drawn rather than how it
// looks. The drawing code tells a spy only when one is installed; the game installs none, so it
// keeps no records and carries none of the recording code (render_log.cpp is linked only into
// what installs the log).
#pragma once

#include <vector>

struct DrawCellCall {
    int position, tile, colour;
};
struct EffectCall {
    int kind, first, second, third;
};

struct RenderSpy {
    void (*cellDrawn)(const DrawCellCall& call);
    void (*effectPlayed)(const EffectCall& call);
};
// Null unless a test installs one.
extern const RenderSpy* renderSpy;

// The spy that keeps every call in the two lists below.
void installRenderLog();
void removeRenderLog();
extern std::vector<DrawCellCall> drawCellCalls;
extern std::vector<EffectCall> effectCalls;
