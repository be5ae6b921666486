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
// The same, for a resource stored raw-DEFLATE compressed (quorb-embed writes them so): it is
// decoded the first time it is found, and stays decoded. A resource that does not decode to
// `size` bytes is found empty.
void registerPackedResource(std::string_view type, std::string_view name,
                            const unsigned char* packed, std::size_t packedSize, std::size_t size);
// An unknown resource comes back empty (data null, size 0).
ResourceData findResource(std::string_view type, std::string_view name);
// Hands the pages of a resource that has been read into memory of its own (a bitmap decoded into
// a surface) back to the system: they stay part of the program file, which gives them back
// unchanged should the resource be read again. Only the peak memory changes.
void releaseResourcePages(const ResourceData& resource);
