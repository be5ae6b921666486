// The maker's web pages, opened with the desktop's own handler.
#pragma once

#include <string_view>

// Hands the address (host and path, no scheme) to the desktop. When the desktop cannot open it
// (no web handler, or it failed), a message box shows the address, so the player can type it.
void openWebPage(const char* address);

constexpr std::string_view WEB_PAGE_FAILED_CAPTION = "Web Page";
constexpr std::string_view WEB_PAGE_FAILED_TEXT =
    "The web page could not be opened here.\nTo see it, type this address into a web browser:\n\n";
