// What SDL does not say to the X window manager for us: where the pixels stay, what kind of
// window it is, the icon in both sizes. Kept apart from the rest, since the X headers' names
// clash with ours.
// Our headers first: the X headers define macros (None, Bool, ...) that would break them.
#include "platform/bmp.h"
#include "platform/resources.h"
#include "platform/sdl/sdl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {
struct XWindow {
    Display* display = nullptr;
    ::Window window = 0;
};

XWindow xWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

// The bits of the window manager hints that Motif began and every desktop still reads.
constexpr unsigned long HINT_FUNCTIONS = 1, HINT_DECORATIONS = 2;
constexpr unsigned long FUNCTION_MOVE = 4, FUNCTION_MINIMISE = 8, FUNCTION_CLOSE = 32;
constexpr unsigned long DECORATION_BORDER = 2, DECORATION_TITLE = 8, DECORATION_MENU = 16,
                        DECORATION_MINIMISE = 32;

void setAtomProperty(const XWindow& x, const char* property, const char* value) {
    Atom name = XInternAtom(x.display, property, False);
    Atom atom = XInternAtom(x.display, value, False);
    XChangeProperty(x.display, x.window, name, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&atom), 1);
}

// An icon image as the window manager wants it: width, height, then 0xAARRGGBB pixels.
void appendIcon(std::vector<unsigned long>& out, std::string_view name) {
    ResourceData res = findResource("ICON", name);
    Surface image;
    if (!res.data || !readBmp(res.data, res.size, image) || image.width <= 0) return;
    out.push_back(static_cast<unsigned long>(image.width));
    out.push_back(static_cast<unsigned long>(image.height));
    for (Colour c : image.pixels)
        out.push_back(0xFF000000ul | ((c & 0xFFul) << 16) | (c & 0xFF00ul) | ((c >> 16) & 0xFFul));
}

bool debugDisplayErrors() {
    const char* debug = std::getenv("QUORB_DEBUG");
    return debug && *debug && std::string_view(debug) != "0";
}

int noteDisplayError(Display* display, XErrorEvent* error) {
    if (!debugDisplayErrors()) return 0;
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text - 1);
    std::fprintf(stderr, "display error ignored: %s (request %d)\n", text, error->request_code);
    return 0;
}
} // namespace

// Static gravity: the window's pixels stay where we put them and the frame goes around them.
// Without it the frame's corner lands there, and the window has to move once it is shown, which
// costs a round of waiting for the desktop.
void sdlKeepPixelsInPlace(SDL_Window* window) {
    XWindow x = xWindowOf(window);
    if (!x.display) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    XGetWMNormalHints(x.display, x.window, hints, &supplied);
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(x.display, x.window, hints);
    XFree(hints);
}

void sdlSetWindowKind(SDL_Window* window, bool dialog, bool minimisable) {
    XWindow x = xWindowOf(window);
    if (!x.display) return;
    unsigned long functions = FUNCTION_MOVE | FUNCTION_CLOSE;
    unsigned long decorations = DECORATION_BORDER | DECORATION_TITLE | DECORATION_MENU;
    if (minimisable) {
        functions |= FUNCTION_MINIMISE;
        decorations |= DECORATION_MINIMISE;
    }
    unsigned long hints[5] = {HINT_FUNCTIONS | HINT_DECORATIONS, functions, decorations, 0, 0};
    Atom motif = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(x.display, x.window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    setAtomProperty(x, "_NET_WM_WINDOW_TYPE",
                    dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
}

// Both sizes, so the desktop never has to shrink the large one for the task bar.
void sdlSetWindowIcon(SDL_Window* window) {
    XWindow x = xWindowOf(window);
    if (!x.display) return;
    static std::vector<unsigned long> icon;
    if (icon.empty()) {
        appendIcon(icon, "108");
        appendIcon(icon, "108_16");
    }
    if (icon.empty()) return;
    Atom property = XInternAtom(x.display, "_NET_WM_ICON", False);
    XChangeProperty(x.display, x.window, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(icon.data()), static_cast<int>(icon.size()));
}

// A request about a window the desktop has already let go of is not worth a word on the
// terminal; QUORB_DEBUG=1 shows them.
void sdlTolerateDisplayErrors() {
    if (SDL_GetCurrentVideoDriver() && std::string_view(SDL_GetCurrentVideoDriver()) == "x11")
        XSetErrorHandler(noteDisplayError);
}

namespace {
// The colour cells taken on a display of 256 colours or fewer: our colour to its pixel value.
struct ColourCells {
    std::map<Colour, unsigned long> cells;
    std::set<::Window> onDefaultMap; // windows shown through the display's own colour map
};
ColourCells colourCells;

unsigned long nearestCell(Colour c) {
    unsigned long best = 0;
    long bestDistance = -1;
    for (const auto& [colour, pixel] : colourCells.cells) {
        long dr = static_cast<long>(c & 0xFF) - static_cast<long>(colour & 0xFF);
        long dg = static_cast<long>((c >> 8) & 0xFF) - static_cast<long>((colour >> 8) & 0xFF);
        long db = static_cast<long>((c >> 16) & 0xFF) - static_cast<long>((colour >> 16) & 0xFF);
        long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = pixel;
        }
    }
    return best;
}

unsigned long cellOf(Display* display, Colormap map, Colour c) {
    auto it = colourCells.cells.find(c);
    if (it != colourCells.cells.end()) return it->second;
    XColor cell{};
    cell.red = static_cast<unsigned short>((c & 0xFF) * 257);
    cell.green = static_cast<unsigned short>(((c >> 8) & 0xFF) * 257);
    cell.blue = static_cast<unsigned short>(((c >> 16) & 0xFF) * 257);
    cell.flags = DoRed | DoGreen | DoBlue;
    if (XAllocColor(display, map, &cell)) return colourCells.cells[c] = cell.pixel;
    // The map is full: the nearest colour we already have, else black or white.
    if (!colourCells.cells.empty()) return colourCells.cells[c] = nearestCell(c);
    int screen = DefaultScreen(display);
    bool light = (c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) >= 384;
    return light ? WhitePixel(display, screen) : BlackPixel(display, screen);
}
} // namespace

// SDL has no window surface for a display of 256 colours or fewer (a PseudoColor screen): the
// pixels go to the window as an image of colour-cell numbers. SDL gives such a window a colour
// map of its own, which nothing installs without a window manager that does; the display's own
// map is always installed, so the window uses that one, and each colour takes a cell of it as it
// first comes, shared with every other program.
bool sdlPutIndexedArea(SDL_Window* window, const WindowPicture& picture, Rect area, int scale) {
    XWindow x = xWindowOf(window);
    if (!x.display) return false;
    int screen = DefaultScreen(x.display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.display, x.window, &attributes) || attributes.depth != 8)
        return false;
    Colormap map = DefaultColormap(x.display, screen);
    if (!colourCells.onDefaultMap.count(x.window)) {
        if (attributes.visual == DefaultVisual(x.display, screen) && attributes.colormap != map)
            XSetWindowColormap(x.display, x.window, map);
        colourCells.onDefaultMap.insert(x.window);
    }
    int width = (area.right - area.left) * scale, height = (area.bottom - area.top) * scale;
    // XDestroyImage frees the bytes with free().
    auto* bytes = static_cast<char*>(std::malloc(static_cast<std::size_t>(width * height)));
    if (!bytes) return false;
    for (int y = area.top; y < area.bottom; ++y) {
        const Colour* src = pictureRow(picture, y) + area.left;
        char* row = bytes + static_cast<std::size_t>((y - area.top) * scale * width);
        for (int i = 0; i < width; ++i)
            row[i] = static_cast<char>(cellOf(x.display, map, src[i / scale]));
        for (int k = 1; k < scale; ++k)
            std::memcpy(row + k * width, row, static_cast<std::size_t>(width));
    }
    XImage* image =
        XCreateImage(x.display, attributes.visual, 8, ZPixmap, 0, bytes,
                     static_cast<unsigned>(width), static_cast<unsigned>(height), 8, width);
    if (!image) {
        std::free(bytes);
        return false;
    }
    XPutImage(x.display, x.window, DefaultGC(x.display, screen), image, 0, 0, area.left * scale,
              area.top * scale, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XDestroyImage(image);
    XFlush(x.display);
    return true;
}
