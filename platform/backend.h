// What a backend supplies below the shared platform code. Only platform/ includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/clock.h"
#include "platform/surface.h"
#include "platform/window.h"

std::uint32_t backendTickCount();
void backendSleep(std::uint32_t ms);
SystemTime backendSystemTime();

// name is the resource name, for the record; the bytes are the whole WAVE file.
void backendPlaySound(std::string_view name, const unsigned char* wav, std::size_t size);

Point backendCursorPos();
void backendSetCursorPos(Point screen);

// The shared code calls this when a window's client surface may have changed.
void backendWindowChanged(WindowId window);
// Brings every changed window's pixels to the screen.
void backendFlush();
