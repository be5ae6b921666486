// A record of the board drawing calls, for tests that care what was drawn rather than how it
// looks. Off unless a test turns it on, so the game keeps nothing.
#pragma once

#include <vector>

struct DrawCellCall {
    int position, tile, colour;
};
struct EffectCall {
    int kind, first, second, third;
};

extern bool renderCallLogEnabled;
extern std::vector<DrawCellCall> drawCellCalls;
extern std::vector<EffectCall> effectCalls;
