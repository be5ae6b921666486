// The resource table: data compiled into the program, found by type and name. Handing a
// resource's pages back is the system's: platform/posix/memory.cpp and the other backends.
#include "platform/resources.h"

#include <string>
#include <vector>

namespace {
struct Entry {
    std::string type;
    std::string name;
    ResourceData data;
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
            e.data = {data, size};
            return;
        }
    }
    entries().push_back({std::string(type), std::string(name), {data, size}});
}

ResourceData findResource(std::string_view type, std::string_view name) {
    for (const Entry& e : entries())
        if (e.type == type && e.name == name) return e.data;
    return {};
}
