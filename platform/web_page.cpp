// Opening the maker's web pages with the desktop's own handler.
#include "platform/web_page.h"

#include <string>

#include "platform/dialog.h"
#include "platform/internal.h"
#include "platform/web_address.h"
#include "platform/window.h"

namespace {
// The box goes over the innermost dialog, else over the first shown top-level window.
WindowId boxOwner() {
    if (WindowId dialog = activeDialog()) return dialog;
    for (auto& [id, w] : allWindows())
        if (w.visible && !w.dialog && w.popup == PopupKind::None) return id;
    return 0;
}
} // namespace

// The platform turns "host/path" into a web address itself, so the game names its pages as the
// host and the path alone.
void openWebPage(const char* address) {
    if (!address || !address[0] || openUrl(address)) return;
    std::string page = webAddressToOpen(address);
    if (page.empty()) return; // not a web page: there is nothing to open, nor to show
    messageBox(boxOwner(), std::string(WEB_PAGE_FAILED_TEXT) + page, WEB_PAGE_FAILED_CAPTION,
               BOX_WARNING);
}
