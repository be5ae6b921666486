#include "players/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/log.h"

namespace {

constexpr int TEMP_PATH_SIZE = 256;
constexpr char TEMP_SUFFIX[] = ".tmp";

#ifndef _WIN32
// Returns the number of bytes written before the first failure.
int writeAll(int fd, const unsigned char* bytes, int size) {
    int written = 0;
    while (written < size) {
        ssize_t n = ::write(fd, bytes + written, static_cast<size_t>(size - written));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<int>(n);
    }
    return written;
}

void dropTemp(int fd, const char* tempPath) {
    ::close(fd);
    ::unlink(tempPath);
}
#endif

bool isDeviceName(const char* name) {
    // The part before the first dot, trailing blanks ignored, is what names the device.
    size_t stem = std::strcspn(name, ".");
    while (stem > 0 && name[stem - 1] == ' ')
        --stem;
    char upper[5] = {};
    if (stem < 3 || stem > 4) return false;
    for (size_t i = 0; i < stem; ++i) {
        char c = name[i];
        upper[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (stem == 3)
        return !std::strcmp(upper, "CON") || !std::strcmp(upper, "PRN") ||
               !std::strcmp(upper, "AUX") || !std::strcmp(upper, "NUL");
    return (!std::strncmp(upper, "COM", 3) || !std::strncmp(upper, "LPT", 3)) && upper[3] >= '1' &&
           upper[3] <= '9';
}

} // namespace

bool isPlainFileName(const char* name) {
    if (!name || !name[0] || !std::strcmp(name, ".") || !std::strcmp(name, "..")) return false;
    for (const char* p = name; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c)) return false;
    }
    return !isDeviceName(name);
}

#ifndef _WIN32
bool writeFileBlocks(const char* path, const FileBlock* blocks, int blockCount) {
    char tempPath[TEMP_PATH_SIZE];
    int length = std::snprintf(tempPath, sizeof tempPath, "%s%s", path, TEMP_SUFFIX);
    if (length < 0 || length >= static_cast<int>(sizeof tempPath)) {
        logError("BAD-BAD-WRITE");
        return false;
    }
    // A temporary file left by a crash is cleared first. unlink never follows a link, and the
    // exclusive create below refuses anything that is still in the way, links included.
    ::unlink(tempPath);
    int fd = ::open(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("BAD-BAD-WRITE");
        return false;
    }
    for (int b = 0; b < blockCount; ++b) {
        int written = writeAll(fd, blocks[b].bytes, blocks[b].size);
        if (written < blocks[b].size) {
            logError("BAD-BAD-WRITE %d, %d", written, blocks[b].size);
            dropTemp(fd, tempPath);
            return false;
        }
    }
    // The bytes must be on the disk before the name points at them.
    if (::fsync(fd) != 0) {
        logError("BAD-BAD-WRITE");
        dropTemp(fd, tempPath);
        return false;
    }
    if (::close(fd) != 0) {
        logError("BAD-BAD-WRITE");
        ::unlink(tempPath);
        return false;
    }
    // rename replaces a link at path itself; it never writes through it.
    if (std::rename(tempPath, path) != 0) {
        logError("BAD-BAD-WRITE");
        ::unlink(tempPath);
        return false;
    }
    return true;
}

long long plainFileSize(const char* path) {
    struct stat info;
    if (::lstat(path, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long long>(info.st_size);
}

bool somethingAt(const char* path) {
    struct stat info;
    return ::lstat(path, &info) == 0;
}

#else

namespace {
// Returns the number of bytes written before the first failure.
int writeAll(HANDLE file, const unsigned char* bytes, int size) {
    int written = 0;
    while (written < size) {
        DWORD n = 0;
        if (!WriteFile(file, bytes + written, static_cast<DWORD>(size - written), &n, nullptr) ||
            n == 0)
            break;
        written += static_cast<int>(n);
    }
    return written;
}

void dropTemp(HANDLE file, const char* tempPath) {
    CloseHandle(file);
    DeleteFileA(tempPath);
}
} // namespace

bool writeFileBlocks(const char* path, const FileBlock* blocks, int blockCount) {
    char tempPath[TEMP_PATH_SIZE];
    int length = std::snprintf(tempPath, sizeof tempPath, "%s%s", path, TEMP_SUFFIX);
    if (length < 0 || length >= static_cast<int>(sizeof tempPath)) {
        logError("BAD-BAD-WRITE");
        return false;
    }
    // A temporary file left by a crash is cleared first; the create below refuses anything
    // that is still in the way, and opens a link's own entry rather than where it leads.
    DeleteFileA(tempPath);
    HANDLE file = CreateFileA(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        logError("BAD-BAD-WRITE");
        return false;
    }
    for (int b = 0; b < blockCount; ++b) {
        int written = writeAll(file, blocks[b].bytes, blocks[b].size);
        if (written < blocks[b].size) {
            logError("BAD-BAD-WRITE %d, %d", written, blocks[b].size);
            dropTemp(file, tempPath);
            return false;
        }
    }
    // The bytes must be on the disk before the name points at them.
    if (!FlushFileBuffers(file)) {
        logError("BAD-BAD-WRITE");
        dropTemp(file, tempPath);
        return false;
    }
    if (!CloseHandle(file)) {
        logError("BAD-BAD-WRITE");
        DeleteFileA(tempPath);
        return false;
    }
    // Replaces the old file (or a link at path itself) in one step, and waits for the disk.
    if (!MoveFileExA(tempPath, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        logError("BAD-BAD-WRITE");
        DeleteFileA(tempPath);
        return false;
    }
    return true;
}

long long plainFileSize(const char* path) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &info)) return -1;
    const DWORD notPlain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    if (info.dwFileAttributes & notPlain) return -1;
    return (static_cast<long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

bool somethingAt(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}
#endif
