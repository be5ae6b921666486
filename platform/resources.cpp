// The resource table: data compiled into the program, found by type and name. Handing a
// resource's pages back is the system's: platform/posix/memory.cpp and the other backends.
#include "platform/resources.h"

#include <memory>
#include <string>
#include <vector>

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
            e = {e.type, e.name, {data, size}, {}, 0, nullptr};
            return;
        }
    }
    entries().push_back({std::string(type), std::string(name), {data, size}, {}, 0, nullptr});
}

void registerPackedResource(std::string_view type, std::string_view name,
                            const unsigned char* packed, std::size_t packedSize, std::size_t size) {
    registerResource(type, name, nullptr, 0);
    for (Entry& e : entries()) {
        if (e.type == type && e.name == name) {
            e.packed = {packed, packedSize};
            e.size = size;
        }
    }
}

ResourceData findResource(std::string_view type, std::string_view name) {
    for (Entry& e : entries()) {
        if (e.type != type || e.name != name) continue;
        if (e.packed.data && !e.decoded) {
            auto bytes = std::make_shared<std::vector<unsigned char>>();
            bytes->reserve(e.size);
            if (inflateRaw(e.packed.data, e.packed.size, *bytes) && bytes->size() == e.size) {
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
