// Writing a surface as a PNG file with libpng, for screenshots.
#include "platform/headless/png.h"

#ifndef _WIN32
#include <png.h>
#endif

#include <cstdio>
#include <vector>

#include "platform/backend.h"
#include "platform/files.h"

// The Windows build has no libpng; it writes the same pictures with platform/win32/png_plain.cpp.
#ifndef _WIN32
bool savePng(const Surface& surface, const std::string& path, bool onlyNew) {
    if (surface.width <= 0 || surface.height <= 0) return false;
    // Never through a link or into a pipe; with onlyNew, never over anything that is there.
    FILE* f = onlyNew ? createNewFile(path.c_str()) : openGameFileForWriting(path.c_str());
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width),
                 static_cast<png_uint_32>(surface.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(surface.width) * 3);
    for (int y = 0; y < surface.height; ++y) {
        for (int x = 0; x < surface.width; ++x) {
            Colour c = surface.pixels[static_cast<std::size_t>(y) * surface.width + x];
            row[x * 3] = static_cast<png_byte>(redOf(c));
            row[x * 3 + 1] = static_cast<png_byte>(greenOf(c));
            row[x * 3 + 2] = static_cast<png_byte>(blueOf(c));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    bool closed = std::fclose(f) == 0;
    countGameFileChange();
    return closed;
}
#endif

bool saveWindowPng(WindowId window, const std::string& path) {
    const Surface* pixels = windowPixels(window);
    return pixels && savePng(*pixels, path);
}

#include "platform/draw.h"
#include "platform/internal.h"

Surface headlessDesktop() {
    Rect area = workArea();
    Surface desk = makeSurface(area.right, area.bottom, rgb(0, 128, 128));
    // Plain windows first, then dialogs, then pop-ups, each group oldest first.
    for (int layer = 0; layer < 3; ++layer) {
        for (auto& [id, w] : allWindows()) {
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
