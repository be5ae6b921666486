// The one thing SDL does not say to the X window manager for us. Kept apart from the rest, since
// the X headers' names clash with ours.
// Our headers first: the X headers define macros (None, Bool, ...) that would break them.
#include "platform/sdl/sdl.h"

#include <cstdio>
#include <string_view>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

// Static gravity: the window's pixels stay where we put them and the frame goes around them.
// Without it the frame's corner lands there, and the window has to move once it is shown, which
// costs a round of waiting for the desktop.
void sdlKeepPixelsInPlace(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied);
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
    XFree(hints);
}

namespace {
int noteDisplayError(Display* display, XErrorEvent* error) {
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text - 1);
    std::fprintf(stderr, "display error ignored: %s (request %d)\n", text, error->request_code);
    return 0;
}
} // namespace

void sdlTolerateDisplayErrors() {
    if (SDL_GetCurrentVideoDriver() && std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
        XSetErrorHandler(noteDisplayError);
}
