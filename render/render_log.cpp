// The record of board drawing calls that tests may install.
#include "render/render_log.h"

std::vector<DrawCellCall> drawCellCalls;
std::vector<EffectCall> effectCalls;

namespace {
void keepCell(const DrawCellCall& call) {
    drawCellCalls.push_back(call);
}
void keepEffect(const EffectCall& call) {
    effectCalls.push_back(call);
}
const RenderSpy RenderLog{keepCell, keepEffect};
} // namespace

void installRenderLog() {
    renderSpy = &RenderLog;
}

void removeRenderLog() {
    renderSpy = nullptr;
}
