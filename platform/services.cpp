// The process services, passed through to the backend.
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/resources.h"
#include "platform/sound.h"

std::uint32_t tickCount() {
    return backendTickCount();
}

void sleepMs(std::uint32_t ms) {
    backendFlush();
    backendSleep(ms);
}

SystemTime systemTimeUtc() {
    return backendSystemTime();
}

void playSoundResource(std::string_view name) {
    ResourceData wav = findResource("WAVE", name);
    backendPlaySound(name, wav.data, wav.size);
}

Point cursorPos() {
    return backendCursorPos();
}

void setCursorPos(Point screen) {
    backendSetCursorPos(screen);
}
