// Time: a millisecond tick count, sleeping and the UTC calendar time.
#pragma once

#include <cstdint>

struct SystemTime {
    int year = 2000;
    int month = 1;     // 1..12
    int dayOfWeek = 6; // 0 = Sunday
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int milliseconds = 0;
};

// Milliseconds since the system started; wraps after about 49 days.
std::uint32_t tickCount();
// Blocks the thread. Windows drawn to directly are brought up to date first, so an animation
// shows every frame it drew before the wait.
void sleepMs(std::uint32_t ms);
SystemTime systemTimeUtc();

// While fast-forwarding, sleeps return at once without bringing windows up to date, and sounds
// stay silent: a movie that is replayed up to a record shows only where it arrives.
void setFastForward(bool on);
// Told of every sleep before it starts, with its length (a movie export takes its frames there).
// None by default.
void setSleepObserver(void (*observer)(std::uint32_t ms));
