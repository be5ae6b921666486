#include "platform/headless/headless.h"

#include <string_view>

#include "platform/backend.h"

namespace {
std::uint32_t virtualTick = 0;
std::uint32_t timeSetAtTick = 0;
SystemTime baseTime{2026, 12, 4, 31, 12, 0, 0, 0};
Point pointer;
std::vector<HeadlessEvent> events;
std::function<void(const HeadlessEvent&)> sink;

void record(HeadlessEvent event) {
    if (sink) sink(event);
    events.push_back(std::move(event));
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

SystemTime advance(SystemTime t, std::uint32_t ms) {
    std::uint64_t total = static_cast<std::uint64_t>(t.milliseconds) + ms;
    t.milliseconds = static_cast<int>(total % 1000);
    std::uint64_t seconds = t.second + total / 1000;
    t.second = static_cast<int>(seconds % 60);
    std::uint64_t minutes = t.minute + seconds / 60;
    t.minute = static_cast<int>(minutes % 60);
    std::uint64_t hours = t.hour + minutes / 60;
    t.hour = static_cast<int>(hours % 24);
    for (std::uint64_t d = hours / 24; d > 0; --d) {
        t.dayOfWeek = (t.dayOfWeek + 1) % 7;
        if (++t.day > daysInMonth(t.year, t.month)) {
            t.day = 1;
            if (++t.month > 12) {
                t.month = 1;
                ++t.year;
            }
        }
    }
    return t;
}
} // namespace

void resetHeadless(std::uint32_t startTick) {
    virtualTick = startTick;
    timeSetAtTick = startTick;
    pointer = {};
    events.clear();
}

void setHeadlessTick(std::uint32_t ms) { virtualTick = ms; }

void setHeadlessSystemTime(const SystemTime& time) {
    baseTime = time;
    timeSetAtTick = virtualTick;
}

const std::vector<HeadlessEvent>& headlessEvents() { return events; }

void clearHeadlessEvents() { events.clear(); }

void setHeadlessEventSink(std::function<void(const HeadlessEvent&)> newSink) {
    sink = std::move(newSink);
}

std::uint32_t backendTickCount() { return virtualTick; }

void backendSleep(std::uint32_t ms) { virtualTick += ms; }

SystemTime backendSystemTime() { return advance(baseTime, virtualTick - timeSetAtTick); }

void backendPlaySound(std::string_view name, const unsigned char*, std::size_t) {
    record({"sound", std::string(name), {}});
}

Point backendCursorPos() { return pointer; }

void backendSetCursorPos(Point screen) {
    pointer = screen;
    record({"cursor", {}, screen});
}

void backendWindowChanged(WindowId) {}

void backendFlush() {}

// Windows and input: the headless desktop keeps nothing beyond what the shared code holds.
void backendCreateWindow(WindowId, std::string_view, Rect) {}
void backendDestroyWindow(WindowId) {}
void backendShowWindow(WindowId, bool) {}
void backendMoveWindow(WindowId, Rect) {}
void backendSetCaption(WindowId, std::string_view) {}
void backendRaiseWindow(WindowId) {}
bool backendPollInput(InputEvent&) { return false; }
void backendWaitInput(std::uint32_t) {}
Rect backendWorkArea() { return {0, 0, 1024, 738}; }
int backendColourDepth() { return 32; }
bool backendActivateOtherInstance(std::string_view) { return false; }
void backendOpenUrl(std::string_view) {}
std::string backendClipboardText() { return {}; }
void backendCreatePopup(WindowId, Rect) {}
