// Opening the maker's web pages with the desktop's own handler.
#include "platform/web_page.h"

#include "platform/window.h"

// The platform turns "host/path" into a web address itself, so the game names its pages as the
// host and the path alone.
void openWebPage(const char* address) {
    if (address && address[0]) openUrl(address);
}
