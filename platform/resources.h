// Resources compiled into the executable, found by type and name.
#pragma once

#include <cstddef>
#include <string_view>

struct ResourceData {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
};

// Types used by the game: "BITMAP", "WAVE", "MYFILE", "DIALOG", "MENU", "ICON", "FONT".
void registerResource(std::string_view type, std::string_view name, const unsigned char* data,
                      std::size_t size);
// An unknown resource comes back empty (data null, size 0).
ResourceData findResource(std::string_view type, std::string_view name);
