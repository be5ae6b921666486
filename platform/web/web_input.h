// What the browser backend's two halves share: the page's events as web_input.cpp takes them
// from the page, and the calls it makes into the window side (web.cpp), which queues them until
// the game's next turn. Nothing outside platform/web/ includes this.
#pragma once

#include <string>

#include "platform/backend.h"

// A page event as it came, in desktop pixels, before it is matched to a window.
struct PageEvent {
    InputKind kind = InputKind::MouseMove;
    Point at;
    int button = 0;
    int key = 0;
    int modifiers = 0;
    int wheel = 0;
    char32_t character = 0;
};

// web_input.cpp: listens to the canvas's mouse, wheel and keys from here on.
void listenToPage();

// web.cpp: queues the event for the game's next turn and wakes the game if it waits.
void queuePageEvent(const PageEvent& e);
// web.cpp: the pointer is at a desktop point, as the page last saw it.
void notePointer(Point at);
// web.cpp: the text a paste brought, which Ctrl+V reads.
void notePastedText(std::string text);
// web.cpp: device pixels a game pixel, as the canvas shows the desktop now.
int deviceScale();
