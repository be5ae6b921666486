// Overlays: kept beside the client, drawn only into the pixels the screen gets.
#include "platform/overlay.h"

#include <algorithm>

#include "platform/internal.h"

namespace {
Rect overlayRect(const Overlay& o) {
    return {o.at.x, o.at.y, o.at.x + o.picture.width, o.at.y + o.picture.height};
}

Rect clipTo(Rect r, int width, int height) {
    Rect c{r.left < 0 ? 0 : r.left, r.top < 0 ? 0 : r.top, r.right > width ? width : r.right,
           r.bottom > height ? height : r.bottom};
    return rectEmpty(c) ? Rect{} : c;
}

// Where the screen must be brought up to date because an overlay came, went or moved.
void overlayChanged(Window& w, Rect r) {
    r = clipTo(r, w.client.width, w.client.height);
    w.overlayDamage = rectUnion(w.overlayDamage, r);
    w.presentedStale = rectUnion(w.presentedStale, r);
}

void drawOverlay(const Overlay& o, Surface& into, int offsetY, Rect clientBounds) {
    Rect r = clipTo(overlayRect(o), clientBounds.right, clientBounds.bottom);
    for (int y = r.top; y < r.bottom; ++y) {
        std::size_t from = static_cast<std::size_t>(y - o.at.y) * o.picture.width;
        std::size_t to = static_cast<std::size_t>(y + offsetY) * into.width;
        for (int x = r.left; x < r.right; ++x) {
            Colour c = o.picture.pixels[from + static_cast<std::size_t>(x - o.at.x)];
            if (c != OVERLAY_CLEAR) into.pixels[to + static_cast<std::size_t>(x)] = c;
        }
    }
}
} // namespace

void setWindowOverlay(WindowId window, int layer, Point at, const Surface& picture) {
    Window* w = findWindowRecord(window);
    bool whole = picture.width >= 0 && picture.height >= 0 &&
                 picture.pixels.size() >= static_cast<std::size_t>(picture.width) *
                                              static_cast<std::size_t>(picture.height);
    if (!w || !whole) return;
    auto it = w->overlays.find(layer);
    if (it != w->overlays.end()) overlayChanged(*w, overlayRect(it->second));
    Overlay& o = w->overlays[layer];
    o.at = at;
    o.picture = picture;
    o.picture.damage = {};
    overlayChanged(*w, overlayRect(o));
}

void clearWindowOverlay(WindowId window, int layer) {
    Window* w = findWindowRecord(window);
    if (!w) return;
    auto it = w->overlays.find(layer);
    if (it == w->overlays.end()) return;
    overlayChanged(*w, overlayRect(it->second));
    w->overlays.erase(it);
}

bool windowOverlayShown(WindowId window, int layer) {
    Window* w = findWindowRecord(window);
    return w && w->overlays.count(layer) != 0;
}

Rect takeOverlayDamage(Window& w, Rect clientDamage) {
    w.presentedStale = rectUnion(w.presentedStale, clientDamage);
    Rect r = rectUnion(clientDamage, w.overlayDamage);
    w.overlayDamage = {};
    return r;
}

void drawOverlays(const Window& w, Surface& pixels, int offsetY) {
    Rect bounds{0, 0, w.client.width, w.client.height};
    if (pixels.height - offsetY < bounds.bottom) bounds.bottom = pixels.height - offsetY;
    if (pixels.width < bounds.right) bounds.right = pixels.width;
    for (const auto& [layer, o] : w.overlays)
        drawOverlay(o, pixels, offsetY, bounds);
}

const Surface* presentedClient(Window& w) {
    if (w.overlays.empty()) {
        if (!w.presented.pixels.empty()) w.presented = Surface{};
        return &w.client;
    }
    Rect stale = rectUnion(w.presentedStale, w.client.damage); // drawn but not yet taken too
    if (w.presented.width != w.client.width || w.presented.height != w.client.height ||
        w.presented.pixels.size() != w.client.pixels.size()) {
        w.presented = w.client;
        stale = {};
    } else if (!rectEmpty(stale)) {
        Rect r = clipTo(stale, w.client.width, w.client.height);
        for (int y = r.top; y < r.bottom; ++y) {
            std::size_t row = static_cast<std::size_t>(y) * w.client.width;
            std::copy(w.client.pixels.begin() + row + r.left,
                      w.client.pixels.begin() + row + r.right,
                      w.presented.pixels.begin() + row + r.left);
        }
    }
    w.presentedStale = {};
    drawOverlays(w, w.presented, 0);
    w.presented.damage = {};
    return &w.presented;
}
