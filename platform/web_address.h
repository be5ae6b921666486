// Which addresses the game hands to the desktop's web handler: http and https pages only, since
// the handler would run a program or open a file just as readily.
#pragma once

#include <string>
#include <string_view>

// The address to open, or empty when it is not a web page: http and https only, characters an
// address may hold; a bare host name with a path gets "http://" in front.
std::string webAddressToOpen(std::string_view address);
