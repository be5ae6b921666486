#pragma once

#include <vector>

struct DrawCellCall {
    int position, tile, colour;
};
struct EffectCall {
    int kind, first, second, third;
};
extern std::vector<DrawCellCall> drawCellCalls;
extern std::vector<EffectCall> effectCalls;
