// The game's own files, the POSIX way: opening only a regular file, never through a link and never
// blocking, replacing a file whole through a temporary one beside it, and the UTF-8 names of the
// disk. The Windows way is platform/win32/files.cpp; what both share is platform/files_shared.cpp.
#include "platform/files.h"

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileProblem problemOf(int error) {
    switch (error) {
    case 0:
        return FileProblem::None;
    case ENOENT:
        return FileProblem::Missing;
    case ELOOP:
    case EISDIR:
    case ENXIO:
    case ENOTDIR:
    case EWOULDBLOCK:
        return FileProblem::NotAFile;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileProblem::NotAllowed;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileProblem::NoRoom;
    default:
        return FileProblem::Other;
    }
}

// Opens path never through a link and never waiting for a pipe's other end, and keeps it only
// when it is a regular file. -1 with errno set otherwise (ELOOP for anything that is not one).
int openRegular(const char* path, int flags, mode_t mode) {
    int fd = ::open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = ELOOP;
        return -1;
    }
    // Reads and writes of a regular file never wait anyway; the flag only kept the open short.
    int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

// Returns the number of bytes written before the first failure; errno tells why.
int writeAll(int fd, const unsigned char* bytes, int size) {
    int written = 0;
    while (written < size) {
        ssize_t n = ::write(fd, bytes + written, static_cast<size_t>(size - written));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) break;
        written += static_cast<int>(n);
    }
    return written;
}

FileWrite failedWrite(int error, int fd, const char* tempPath) {
    if (fd >= 0) ::close(fd);
    if (tempPath) ::unlink(tempPath);
    FileWrite result;
    result.problem = problemOf(error);
    if (result.problem == FileProblem::None) result.problem = FileProblem::Other;
    return result;
}
} // namespace

std::string diskName(std::string_view latin1) {
    std::string out;
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool gameName(std::string_view disk, std::string& latin1) {
    latin1.clear();
    for (std::size_t i = 0; i < disk.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(disk[i]);
        if (c < 0x80) {
            latin1 += static_cast<char>(c);
            continue;
        }
        // Two bytes, C2 or C3 and a continuation, are the characters 0x80..0xFF; anything else
        // is beyond Latin-1 or not UTF-8.
        if ((c != 0xC2 && c != 0xC3) || i + 1 >= disk.size()) return false;
        unsigned char next = static_cast<unsigned char>(disk[++i]);
        if ((next & 0xC0) != 0x80) return false;
        latin1 += static_cast<char>(((c & 0x03) << 6) | (next & 0x3F));
    }
    return true;
}

// Linux tells "Anna.ply" from "anna.ply".
bool fileNamesIgnoreCase() {
    return false;
}

FileRead readGameFile(const char* path, unsigned char* bytes, int capacity) {
    FileRead result;
    int fd = openRegular(path, O_RDONLY, 0);
    if (fd < 0) {
        result.problem = problemOf(errno);
        return result;
    }
    while (result.size < capacity) {
        ssize_t n = ::read(fd, bytes + result.size, static_cast<size_t>(capacity - result.size));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.problem = problemOf(errno);
            if (result.problem == FileProblem::None) result.problem = FileProblem::Other;
        }
        if (n <= 0) break;
        result.size += static_cast<int>(n);
    }
    ::close(fd);
    return result;
}

FileWrite replaceGameFile(const char* path, const FileBlock* blocks, int blockCount) {
    countGameFileChange();
    char tempPath[TEMP_PATH_SIZE];
    int length = std::snprintf(tempPath, sizeof tempPath, "%s%sXXXXXX", path, TEMP_MARK);
    if (length < 0 || length >= static_cast<int>(sizeof tempPath))
        return failedWrite(ENAMETOOLONG, -1, nullptr);
    // mkostemp makes a name nobody else has, creating it exclusively (so never through a link)
    // with owner read and write only.
    int fd = ::mkostemp(tempPath, O_CLOEXEC);
    if (fd < 0) return failedWrite(errno, -1, nullptr);
    // The new file keeps the permissions of the one it replaces, so a private profile stays
    // private and a shared one stays shared.
    struct stat old;
    if (::lstat(path, &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 0777);
    for (int b = 0; b < blockCount; ++b) {
        int written = writeAll(fd, blocks[b].bytes, blocks[b].size);
        if (written < blocks[b].size) {
            FileWrite result = failedWrite(errno, fd, tempPath);
            result.written = written;
            result.wanted = blocks[b].size;
            return result;
        }
    }
    // The bytes must be on the disk before the name points at them.
    if (::fsync(fd) != 0) return failedWrite(errno, fd, tempPath);
    if (::close(fd) != 0) return failedWrite(errno, -1, tempPath);
    // rename replaces a link at path itself; it never writes through it.
    if (::rename(tempPath, path) != 0) return failedWrite(errno, -1, tempPath);
    return FileWrite{};
}

FileProblem beginFileReplacement(const std::string& path, FileReplacement& replacement) {
    countGameFileChange();
    replacement = FileReplacement{};
    replacement.path = path;
    struct stat old {};
    bool replacing = ::lstat(path.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return FileProblem::NotAFile;
    std::size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A name of 255 bytes leaves no room for the mark: the temporary's own name is cut instead.
    constexpr std::size_t NAME_MAX_BYTES = 255;
    std::size_t tail = std::strlen(TEMP_MARK) + TEMP_UNIQUE_CHARS;
    if (name.size() + tail > NAME_MAX_BYTES) name.resize(NAME_MAX_BYTES - tail);
    std::string pattern = folder + name + TEMP_MARK + std::string(TEMP_UNIQUE_CHARS, 'X');
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return problemOf(errno) == FileProblem::None ? FileProblem::Other : problemOf(errno);
    mode_t mode = old.st_mode & 0777;
    if (!replacing) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    replacement.stream = ::fdopen(fd, "w+b");
    if (!replacement.stream) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return FileProblem::Other;
    }
    replacement.temporary = pattern;
    return FileProblem::None;
}

FileProblem endFileReplacement(FileReplacement& replacement, bool keep) {
    countGameFileChange();
    if (!replacement.stream) return FileProblem::Other;
    int error = 0;
    if (keep && std::fflush(replacement.stream) != 0) error = errno ? errno : EIO;
    if (keep && !error && ::fsync(::fileno(replacement.stream)) != 0) error = errno;
    if (std::fclose(replacement.stream) != 0 && keep && !error) error = errno ? errno : EIO;
    replacement.stream = nullptr;
    // Only a regular file is replaced, also if something else was put there meanwhile; rename
    // replaces the entry itself and never writes through a link.
    struct stat now;
    if (keep && !error && ::lstat(replacement.path.c_str(), &now) == 0 && !S_ISREG(now.st_mode))
        error = ELOOP;
    if (keep && !error && ::rename(replacement.temporary.c_str(), replacement.path.c_str()) != 0)
        error = errno;
    if (!keep || error) ::unlink(replacement.temporary.c_str());
    if (!keep) return FileProblem::None;
    FileProblem problem = problemOf(error);
    return problem;
}

std::FILE* openGameFileForWriting(const char* path) {
    countGameFileChange();
    int fd = openRegular(path, O_WRONLY | O_CREAT, 0600);
    if (fd < 0) return nullptr;
    // Emptied only once we know it is a regular file of ours to empty.
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    if (!stream) ::close(fd);
    return stream;
}

std::FILE* createNewFile(const char* path) {
    countGameFileChange();
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "wb");
    if (!stream) ::close(fd);
    return stream;
}

bool removePlainFile(const char* path) {
    countGameFileChange();
    // unlink never follows a link; the look just before keeps it to regular files.
    return plainFileSize(path) >= 0 && ::unlink(path) == 0;
}

bool renamePlainFile(const char* path, const char* newPath) {
    countGameFileChange();
    if (plainFileSize(path) < 0 || somethingAt(newPath)) return false;
    return ::rename(path, newPath) == 0;
}

int listFolder(std::vector<std::string>& names) {
    DIR* dir = ::opendir(".");
    if (!dir) return errno ? errno : EIO;
    int error = 0;
    for (;;) {
        errno = 0;
        dirent* entry = ::readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, "..")) continue;
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return error;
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
