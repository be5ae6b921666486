// Stand-ins until the board drawing lands: they keep their calls visible to tests.
#include "render/render_stub.h"

#include "render/cell_drawing.h"
#include "render/effects.h"

std::vector<DrawCellCall> drawCellCalls;
std::vector<EffectCall> effectCalls;

void drawCell(int position, int tile, int colour) { drawCellCalls.push_back({position, tile, colour}); }

void playEffect(int kind, int first, int second, int third) {
    effectCalls.push_back({kind, first, second, third});
}
