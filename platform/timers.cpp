// Window timers by id: setting an id again replaces its interval; the queue hands out a Timer
// message when one falls due.
#include "platform/clock.h"
#include "platform/internal.h"

void setTimer(WindowId window, int id, std::uint32_t intervalMs) {
    if (Window* w = findWindowRecord(window)) {
        std::uint32_t now = tickCount();
        w->timers[id] = {intervalMs, now, now};
    }
}

void killTimer(WindowId window, int id) {
    if (Window* w = findWindowRecord(window)) w->timers.erase(id);
}

bool timerActive(WindowId window, int id) {
    Window* w = findWindowRecord(window);
    return w && w->timers.count(id) != 0;
}

std::uint32_t timerInterval(WindowId window, int id) {
    Window* w = findWindowRecord(window);
    if (!w) return 0;
    auto it = w->timers.find(id);
    return it == w->timers.end() ? 0 : it->second.interval;
}

std::uint32_t timerStart(WindowId window, int id) {
    Window* w = findWindowRecord(window);
    if (!w) return 0;
    auto it = w->timers.find(id);
    return it == w->timers.end() ? 0 : it->second.start;
}
