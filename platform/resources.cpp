// The resource table: data compiled into the program, found by type and name.
#include "platform/resources.h"

#include <cstdint>
#include <string>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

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

void releaseResourcePages(const ResourceData& resource) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_PAGEOUT)
    // Only whole pages inside the resource; its first and last page may hold other data. Paging
    // out keeps the contents whatever the memory is, so a resource that is not in the program
    // file (a test's buffer) loses nothing either. A kernel without it leaves the pages be.
    long page = sysconf(_SC_PAGESIZE);
    if (!resource.data || page <= 0) return;
    auto begin = reinterpret_cast<std::uintptr_t>(resource.data);
    auto end = begin + resource.size;
    auto size = static_cast<std::uintptr_t>(page);
    begin = (begin + size - 1) / size * size;
    end = end / size * size;
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_PAGEOUT);
#else
    (void)resource;
#endif
}
