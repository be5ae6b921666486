// The record of board drawing calls that tests may turn on.
#include "render/render_log.h"

bool renderCallLogEnabled = false;
std::vector<DrawCellCall> drawCellCalls;
std::vector<EffectCall> effectCalls;
