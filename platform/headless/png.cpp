// Writing a surface as a PNG file, for screenshots, with our PNG writer.
#include "platform/headless/png.h"

#include <cstdio>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/png/png_writer.h"

// Turns surfaces into RGB picture files: a bare surface, one window's pixels, or a whole desktop
// composed from the window records. The window and desktop savers both end in savePng, which
// refuses an empty surface before a file is opened. It then hands the PNG writer a callback that
// unpacks one row of colours at a time. Once a file has been opened the change is counted, even if
// writing it failed.
bool savePng(const Surface& surface, const std::string& path, bool onlyNew) {
    if (surface.width <= 0 || surface.height <= 0) return false;
    // Never through a link or into a pipe; with onlyNew, never over anything that is there.
    std::FILE* f = onlyNew ? createNewFile(path.c_str()) : openGameFileForWriting(path.c_str());
    if (!f) return false;
    bool ok = writePng(f, surface.width, surface.height, [&](int y, unsigned char* rgb) {
        const Colour* row = &surface.pixels[static_cast<std::size_t>(y) * surface.width];
        for (int x = 0; x < surface.width; ++x) {
            rgb[3 * x] = static_cast<unsigned char>(redOf(row[x]));
            rgb[3 * x + 1] = static_cast<unsigned char>(greenOf(row[x]));
            rgb[3 * x + 2] = static_cast<unsigned char>(blueOf(row[x]));
        }
    });
    // The close stands before the earlier result in the test, so the file is closed after a failed
    // write too, and a failed close makes the result false.
    ok = std::fclose(f) == 0 && ok;
    countGameFileChange();
    return ok;
}

bool saveWindowPng(WindowId window, const std::string& path) {
    const Surface* pixels = windowPixels(window);
    return pixels && savePng(*pixels, path);
}

#include "platform/draw.h"
#include "platform/internal.h"

Surface headlessDesktop() {
    Rect area = workArea();
    // Sized from 0 to the work area's far edges, so screen coordinates index it directly.
    Surface desk = makeSurface(area.right, area.bottom, rgb(0, 128, 128));
    // Plain windows first, then dialogs, then pop-ups, each group oldest first.
    for (int layer = 0; layer < 3; ++layer) {
        for (auto& [id, w] : allWindows()) {
            // A pop-up goes in the top layer even if its dialog flag is set.
            int wl = w.popup != PopupKind::None ? 2 : w.dialog ? 1 : 0;
            if (wl != layer || !w.visible) continue;
            const Surface* px = windowPixels(id);
            if (!px) continue;
            if (w.popup == PopupKind::None) {
                Rect outer = windowRect(id);
                fillRect(desk, outer, COLOUR_FACE);
                drawRaisedEdge(desk, outer);
                Rect bar{outer.left + 3, outer.top + 3, outer.right - 3,
                         outer.top + 3 + FRAME_CAPTION - 1};
                fillRect(desk, bar, w.enabled ? rgb(0, 0, 128) : COLOUR_SHADOW);
                drawText(desk, bar.left + 4, bar.top + 2, w.caption, COLOUR_LIGHT);
                // Drawn again one pixel to the right, which thickens the caption.
                drawText(desk, bar.left + 5, bar.top + 2, w.caption, COLOUR_LIGHT);
            }
            blit(desk, w.origin.x, w.origin.y, px->width, px->height, *px, 0, 0, RasterOp::Copy);
        }
    }
    return desk;
}

bool saveDesktopPng(const std::string& path) {
    return savePng(headlessDesktop(), path);
}
