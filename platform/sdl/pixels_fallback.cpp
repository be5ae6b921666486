// Until the shared window code hands us a window's whole pixel rectangle, its client surface is
// that rectangle. The shared code's own definition replaces this one when it is linked in.
#include "platform/sdl/sdl.h"

#include "platform/window.h"

__attribute__((weak)) const Surface* windowPixels(WindowId window) {
    if (!windowExists(window)) return nullptr;
    return &windowSurface(window);
}
