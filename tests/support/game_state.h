// Every layer's process-wide state put back as a freshly started process has it, for a test that
// starts from the beginning. Each layer resets its own records through its own operation; this
// only calls them all, in an order that lets none reach a record already cleared.
#pragma once

#include <cstdint>

// The headless desktop fresh too (windows, queue, input, recorded events, no idle hook), its
// virtual clock at startTick, and the game's resources registered again. The hooks a program
// or a test plugs in (the dialogs the shell opens, the runner's listeners) are its wiring, not its
// state: a test sets the ones it needs.
void resetGameState(std::uint32_t startTick = 0);
