// Handing a resource's pages back to Linux, which reads them again from the program file when they
// are needed.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/resources.h"

void releaseResourcePages(const ResourceData& resource) {
#ifdef MADV_PAGEOUT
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
