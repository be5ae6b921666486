// The headless backend's controls for tests and the script runner: a virtual clock, and a record
// of everything the game did that a player would hear or feel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/surface.h"

struct HeadlessEvent {
    std::string kind; // "sound", "cursor"
    std::string name; // sound: the resource name
    Point point;      // cursor: the new position, in screen coordinates
};

// Restores the backend's start state: clock at the given tick, no events, pointer at (0, 0).
void resetHeadless(std::uint32_t startTick = 0);

void setHeadlessTick(std::uint32_t ms);
void setHeadlessSystemTime(const SystemTime& time);
// The system time advances with the tick count from the moment it was set.

const std::vector<HeadlessEvent>& headlessEvents();
void clearHeadlessEvents();
// Called for every event as it happens, besides recording it.
void setHeadlessEventSink(std::function<void(const HeadlessEvent&)> sink);
