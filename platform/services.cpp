// The process services, passed through to the backend.
#include <cstdio>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/display.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace {
// While set, sleepMs and playSoundResource return at once, without calling the observer, the flush
// or the backend.
bool fastForward = false;
void (*sleepObserver)(std::uint32_t ms) = nullptr;
void (*sessionEndHandler)() = nullptr;
// The scale last handed to the backend; setPresentScale keeps it at 1 or more.
int scale = 1;
} // namespace

std::uint32_t tickCount() {
    return backendTickCount();
}

void sleepMs(std::uint32_t ms) {
    if (fastForward) return;
    // The observer hears the requested time before the wait begins, and the flush also comes
    // before the sleep, so that finished drawing does not sit unseen through the wait.
    if (sleepObserver) sleepObserver(ms);
    backendFlush();
    backendSleep(ms);
}

void setFastForward(bool on) {
    fastForward = on;
}
void setSleepObserver(void (*observer)(std::uint32_t ms)) {
    sleepObserver = observer;
}

SystemTime systemTimeUtc() {
    return backendSystemTime();
}

void playSoundResource(std::string_view name) {
    if (fastForward) return;
    ResourceData wav = findResource("WAVE", name);
    backendPlaySound(name, wav.data, wav.size);
}

Point cursorPos() {
    return backendCursorPos();
}

void setCursorPos(Point screen) {
    backendSetCursorPos(screen);
}

// The desktop and the pointer in a window's terms.
bool displayUsable(std::string& problem) {
    return backendDisplayUsable(problem);
}
void tellStartProblem(std::string_view text) {
    // A string_view need not end in a null, so the length goes in as the precision. This line is
    // written first and does not depend on whether the backend finds a way to show the text.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    backendTellStartProblem(text);
}
Rect workArea() {
    return backendWorkArea();
}
int colourDepth() {
    return backendColourDepth();
}
namespace {
std::string instanceCheckProblem;
}

int presentScale() {
    return scale;
}
void setPresentScale(int wanted) {
    // Zero and negative wishes count as 1. At the start, a wish of 0 therefore equals the current
    // scale and the backend is not called.
    wanted = wanted < 1 ? 1 : wanted;
    if (wanted == scale) return;
    scale = wanted;
    backendSetPresentScale(scale);
}
int displayDotsPerInch() {
    return backendDotsPerInch();
}
int doublingDotsPerInch() {
    return backendDoublingDotsPerInch();
}
bool gameChoosesPresentScale() {
    return !backendChoosesPresentScale();
}
bool activateOtherInstance(std::string_view className) {
    // Cleared before the attempt, so that instanceProblem() afterwards cannot return a problem
    // left from an earlier one.
    instanceCheckProblem.clear();
    return backendActivateOtherInstance(className);
}

void reportInstanceProblem(std::string problem) {
    instanceCheckProblem = std::move(problem);
}

std::string instanceProblem() {
    return instanceCheckProblem;
}

// Equal class and folder give the same name in every process, which is what lets two copies find
// each other; changing the hash would separate them from copies already running.
std::string instanceName(std::string_view className, std::string_view folder) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a over the class, a line end and the folder
    auto add = [&h](std::string_view text) {
        for (char c : text) {
            // Without the cast, a byte of 0x80 or more could be sign-extended and flip the upper
            // bits of the hash too.
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
    };
    add(className);
    // The separator keeps the two parts distinct: "ab" with "c" would otherwise hash the same
    // bytes as "a" with "bc".
    add("\n");
    add(folder);
    // Sixteen hex digits and the closing null. Zero padding keeps the result at 22 characters,
    // "quorb-" included.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(h));
    return std::string("quorb-") + hash;
}

// One handler is held at a time: a new one replaces the old, and null makes sessionEndsNow do
// nothing.
void setSessionEndHandler(void (*handler)()) {
    sessionEndHandler = handler;
}
void sessionEndsNow() {
    if (sessionEndHandler) sessionEndHandler();
}

bool openUrl(std::string_view address) {
    return backendOpenUrl(address);
}

// Encodes unconditionally, unlike titleText, so the caller must pass Latin-1: text already in
// UTF-8 would be encoded a second time. 0xFC becomes 0xC3 0xBC.
void setClipboardText(std::string_view latin1) {
    std::string utf8;
    for (char ch : latin1) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            utf8 += ch;
        } else {
            utf8 += static_cast<char>(0xC0 | (b >> 6));
            utf8 += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    backendSetClipboardText(utf8);
}

Point cursorClientPos(WindowId window) {
    return screenToClient(window, backendCursorPos());
}
void setCursorClientPos(WindowId window, Point client) {
    backendSetCursorPos(clientToScreen(window, client));
}
