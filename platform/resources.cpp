// The resource table: data compiled into the program, found by type and name. Handing a
// resource's pages back is the system's: platform/posix/memory.cpp and the other backends.
#include "platform/resources.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/filters.h"
#include "platform/inflate.h"
#include "platform/log.h"

namespace {
struct Entry {
    std::string type;
    std::string name;
    ResourceData data;
    // A packed resource: its compressed bytes, until the first look decodes them.
    ResourceData packed;
    std::size_t size = 0;
    unsigned packing = 0;
    std::shared_ptr<std::vector<unsigned char>> decoded;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> table;
    return table;
}
} // namespace

void registerResource(std::string_view type, std::string_view name, const unsigned char* data,
                      std::size_t size) {
    for (Entry& e : entries()) {
        if (e.type == type && e.name == name) {
            e = {e.type, e.name, {data, size}, {}, 0, 0, nullptr};
            return;
        }
    }
    entries().push_back({std::string(type), std::string(name), {data, size}, {}, 0, 0, nullptr});
}

void registerPackedResource(std::string_view type, std::string_view name,
                            const unsigned char* packed, std::size_t packedSize, std::size_t size,
                            unsigned packing) {
    registerResource(type, name, nullptr, 0);
    for (Entry& e : entries()) {
        if (e.type == type && e.name == name) {
            e.packed = {packed, packedSize};
            e.size = size;
            e.packing = packing;
        }
    }
}

namespace {
// The bytes a packed resource was made from; empty if they do not come back whole.
std::vector<unsigned char> unpack(const Entry& e) {
    std::vector<unsigned char> bytes;
    if (e.packing & PACKED_DEFLATE) {
        bytes.reserve(e.size);
        if (!inflateRaw(e.packed.data, e.packed.size, bytes)) return {};
    } else {
        bytes.assign(e.packed.data, e.packed.data + e.packed.size);
    }
    if (bytes.size() != e.size || ((e.packing & PACKED_FILTER) && !unfilterResource(bytes)))
        return {};
    return bytes;
}
} // namespace

ResourceData findResource(std::string_view type, std::string_view name) {
    for (Entry& e : entries()) {
        if (e.type != type || e.name != name) continue;
        if (e.packed.data && !e.decoded) {
            auto bytes = std::make_shared<std::vector<unsigned char>>(unpack(e));
            if (bytes->size() == e.size) {
                e.data = {bytes->data(), bytes->size()};
            } else {
                logError("resource %s %s does not decode", e.type.c_str(), e.name.c_str());
                e.data = {};
            }
            e.decoded = std::move(bytes);
        }
        return e.data;
    }
    return {};
}

void releaseResource(const ResourceData& resource) {
    if (!resource.data) return;
    for (Entry& e : entries()) {
        if (e.data.data != resource.data) continue;
        if (e.decoded) {
            // The bitmaps are read into surfaces once a window opens; keeping their decoded
            // bytes as well would only raise the peak memory by their size.
            e.decoded.reset();
            e.data = {};
            return;
        }
        break;
    }
    releaseResourcePages(resource);
}
