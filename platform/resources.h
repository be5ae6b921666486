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
// How quorb-embed stored a resource: raw-DEFLATE compressed, filtered (platform/filters.h), or
// both (the filter first).
enum ResourcePacking : unsigned { PACKED_DEFLATE = 1, PACKED_FILTER = 2 };
// The same, for a resource stored packed: it is decoded the first time it is found, and stays
// decoded until releaseResource. A resource that does not decode to `size` bytes is found empty.
void registerPackedResource(std::string_view type, std::string_view name,
                            const unsigned char* packed, std::size_t packedSize, std::size_t size,
                            unsigned packing = PACKED_DEFLATE);
// An unknown resource comes back empty (data null, size 0).
ResourceData findResource(std::string_view type, std::string_view name);
// Hands the pages of a resource that has been read into memory of its own (a bitmap decoded into
// a surface) back to the system: they stay part of the program file, which gives them back
// unchanged should the resource be read again. Only the peak memory changes.
void releaseResourcePages(const ResourceData& resource);
// Says that a resource found earlier has been read into memory of its own (a bitmap decoded into
// a surface) and its bytes are not needed now: a decoded copy of a packed resource is freed (it
// is decoded again should it be found again), the pages of a plain one are handed back as
// releaseResourcePages does. The data found before is not to be used after it.
void releaseResource(const ResourceData& resource);
