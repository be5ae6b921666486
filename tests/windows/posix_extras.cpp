// The few POSIX calls the tests use, made from Windows calls for the Windows build.
#include "posix_extras.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

#include "sys/resource.h"

// The last six characters are overwritten in the caller's own buffer, which must be writable, and
// that same pointer is returned. A null pattern counts as length 0 and is refused.
extern "C" char* mkdtemp(char* pattern) {
    std::size_t length = pattern ? std::strlen(pattern) : 0;
    if (length < 6 || std::strcmp(pattern + length - 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return nullptr;
    }
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned seed = GetTickCount() ^ (GetCurrentProcessId() << 16);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        for (std::size_t i = length - 6; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Subtracting 1 leaves out the string's closing zero, so the index runs from 0 to 35.
            pattern[i] = letters[(seed >> 16) % (sizeof letters - 1)];
        }
        if (CreateDirectoryA(pattern, nullptr)) return pattern;
        // Only a name already taken is worth another try.
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    errno = EEXIST;
    return nullptr;
}

extern "C" int getrlimit(int, struct rlimit*) {
    errno = ENOSYS;
    return -1;
}

extern "C" int setrlimit(int, const struct rlimit*) {
    errno = ENOSYS;
    return -1;
}
