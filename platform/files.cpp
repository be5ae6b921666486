// The game's own files: the POSIX and Windows ways of opening only a regular file, never through
// a link and never blocking, and of replacing a file whole through a temporary one beside it.
#include "platform/files.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr char TEMP_MARK[] = ".tmp-";
// The POSIX replaceGameFile spells its template with six X's, so this count must stay equal to
// them or isTemporaryFor stops recognising its temporaries.
constexpr int TEMP_UNIQUE_CHARS = 6;
constexpr char OLD_TEMP_SUFFIX[] = ".tmp";
// Room for the path, the mark, the unique characters and the closing zero: 288 + 5 + 6 + 1 = 300,
// so a path of 289 bytes or more is refused before anything is created.
constexpr int TEMP_PATH_SIZE = 300;

// Compares without regard to letter case or extension, so "con .txt" and "Com1.log" both count as
// devices, while "COM0", "COM10" and "console" do not.
bool isDeviceName(const char* name) {
    // The part before the first dot, trailing blanks ignored, is what names the device.
    size_t stem = std::strcspn(name, ".");
    while (stem > 0 && name[stem - 1] == ' ')
        --stem;
    // Four letters at most plus a zero, so upper is a proper string for strcmp whichever stem
    // length passes the next test.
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

// Takes the length apart from the text, so isTemporaryFor can test a tail in the middle of a name
// by passing a shorter length.
bool endsWith(const char* text, size_t length, const char* tail) {
    size_t n = std::strlen(tail);
    return length >= n && std::memcmp(text + length - n, tail, n) == 0;
}

// Plain ASCII ranges, which the locale cannot change; Latin-1 letters are refused.
bool isUniqueChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "<stem><suffix>.tmp-XXXXXX" or "<stem><suffix>.tmp", with a stem of at least one byte.
bool isTemporaryFor(const char* name, const char* suffix) {
    size_t length = std::strlen(name);
    // A name ending in ".tmp" cannot also be the longer form, whose last six bytes must be letters
    // or digits and so hold no dot. That is why this branch can answer at once.
    if (endsWith(name, length, OLD_TEMP_SUFFIX)) {
        size_t base = length - std::strlen(OLD_TEMP_SUFFIX);
        // Strictly longer than the suffix, so ".sav.tmp" is left alone for the suffix ".sav" but
        // "a.sav.tmp" matches.
        return base > std::strlen(suffix) && endsWith(name, base, suffix);
    }
    size_t markLength = std::strlen(TEMP_MARK);
    // Guards the subtraction below: size_t would wrap round on a short name and mark would point
    // far outside it.
    if (length < markLength + TEMP_UNIQUE_CHARS) return false;
    // For "a.sav.tmp-AbC123" this is 16 - 6 - 5 = 5, the offset of ".tmp-"; the first five bytes,
    // "a.sav", must then end in the suffix.
    size_t mark = length - TEMP_UNIQUE_CHARS - markLength;
    if (std::memcmp(name + mark, TEMP_MARK, markLength) != 0) return false;
    for (size_t i = length - TEMP_UNIQUE_CHARS; i < length; ++i)
        if (!isUniqueChar(name[i])) return false;
    return mark > std::strlen(suffix) && endsWith(name, mark, suffix);
}

#ifndef _WIN32
// ELOOP is what openRegular sets for whatever it refuses, and what O_NOFOLLOW gives for a link.
// ENXIO comes from opening a pipe for writing without waiting when nobody reads it.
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
    // O_NOFOLLOW guards the last part of the path; links among the folders before it are still
    // followed. mode matters only when flags hold O_CREAT and the file is new.
    int fd = ::open(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat info;
    // Asks the open descriptor, not the path, so the file checked is the very file later read or
    // written, even if the name is given to something else meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself; the callers pass errno to problemOf.
        errno = ELOOP;
        return -1;
    }
    // Reads and writes of a regular file never wait anyway; the flag only kept the open short.
    int status = ::fcntl(fd, F_GETFL);
    // Takes away the one flag and puts the others back as they were.
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

// Returns the number of bytes written before the first failure; errno tells why.
int writeAll(int fd, const unsigned char* bytes, int size) {
    // Also the offset of the next byte to send: write may take fewer bytes than asked, and the
    // loop goes on from there. A size of 0 returns 0 without a call.
    int written = 0;
    while (written < size) {
        ssize_t n = ::write(fd, bytes + written, static_cast<size_t>(size - written));
        // A signal came before any byte was written; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        // A write of nothing sets no errno, so one is given here; otherwise the caller would
        // report whatever an earlier call had left.
        if (n == 0) errno = ENOSPC;
        if (n <= 0) break;
        written += static_cast<int>(n);
    }
    return written;
}

// Cleans up after a failed replaceGameFile. error comes by value, so close and unlink may change
// errno without spoiling the report. Pass fd -1 when it is already closed, and a null tempPath
// when no temporary was made.
FileWrite failedWrite(int error, int fd, const char* tempPath) {
    if (fd >= 0) ::close(fd);
    if (tempPath) ::unlink(tempPath);
    FileWrite result;
    result.problem = problemOf(error);
    // A failure must not read as success, even when the system left no error number.
    if (result.problem == FileProblem::None) result.problem = FileProblem::Other;
    return result;
}
#else
FileProblem problemOf(DWORD error) {
    switch (error) {
    case ERROR_SUCCESS:
        return FileProblem::None;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FileProblem::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return FileProblem::NotAllowed;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileProblem::NoRoom;
    // These two are the codes openRegular sets itself, for a folder and for anything else that is
    // not a plain file.
    case ERROR_DIRECTORY:
    case ERROR_CANT_ACCESS_FILE:
        return FileProblem::NotAFile;
    default:
        return FileProblem::Other;
    }
}

// The disk type rules out pipes and consoles, and the attributes rule out folders and links. info
// is read only once the call before it has filled it in.
bool isPlainHandle(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    const DWORD notPlain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
           !(info.dwFileAttributes & notPlain);
}

// Opens the entry at path itself (a link's own entry, never where it leads) and keeps it only
// when it is a plain file on the disk.
HANDLE openRegular(const char* path, DWORD access, DWORD disposition) {
    // CreateFileA would refuse a folder with "access denied", which problemOf turns into
    // NotAllowed; looking first lets the player hear that something else is in the way.
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_DIRECTORY);
        return INVALID_HANDLE_VALUE;
    }
    // FILE_SHARE_READ lets others read the file while it is open here, but not write, rename or
    // delete it.
    HANDLE file = CreateFileA(path, access, FILE_SHARE_READ, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    if (!isPlainHandle(file)) {
        CloseHandle(file);
        // After CloseHandle, so that the callers' GetLastError finds this code.
        SetLastError(ERROR_CANT_ACCESS_FILE);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// Returns the bytes written before the first failure, with the reason left in GetLastError for
// failedWrite.
int writeAll(HANDLE file, const unsigned char* bytes, int size) {
    int written = 0;
    while (written < size) {
        DWORD n = 0;
        if (!WriteFile(file, bytes + written, static_cast<DWORD>(size - written), &n, nullptr))
            break;
        // Success with no byte taken would loop for ever; it is treated as a full disk.
        if (n == 0) {
            SetLastError(ERROR_DISK_FULL);
            break;
        }
        written += static_cast<int>(n);
    }
    return written;
}

// The counterpart of the POSIX one: INVALID_HANDLE_VALUE means already closed or never opened, and
// error is a copy that the clean-up calls cannot change.
FileWrite failedWrite(DWORD error, HANDLE file, const char* tempPath) {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (tempPath) DeleteFileA(tempPath);
    FileWrite result;
    result.problem = problemOf(error);
    if (result.problem == FileProblem::None) result.problem = FileProblem::Other;
    return result;
}

// A name no other write uses at the same time: "<path>.tmp-" and six letters or digits drawn from
// the clock, the process and a counter; CREATE_NEW refuses it when it is taken, and we try again.
HANDLE createUniqueTemporary(const char* path, char tempPath[TEMP_PATH_SIZE]) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Kept from call to call, so two temporaries made within one clock tick still get different
    // seeds.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The tick count is widened before the shift so that its upper bits are kept. The counter
        // moves on at every attempt, so a retry in the same tick tries another name.
        unsigned long long seed = (static_cast<unsigned long long>(GetTickCount()) << 20) ^
                                  (static_cast<unsigned long long>(GetCurrentProcessId()) << 8) ^
                                  (++counter * 2654435761u);
        char unique[TEMP_UNIQUE_CHARS + 1] = {};
        for (int i = 0; i < TEMP_UNIQUE_CHARS; ++i) {
            // Takes the seed's base-62 digits, lowest first: 125 gives 125 % 62 = 1, "b", then 125
            // / 62 = 2, "c", then "a" for the rest.
            unique[i] = letters[seed % 62];
            seed /= 62;
        }
        int length = std::snprintf(tempPath, TEMP_PATH_SIZE, "%s%s%s", path, TEMP_MARK, unique);
        // snprintf returns the length it needed, so this catches a name that was cut short.
        if (length < 0 || length >= TEMP_PATH_SIZE) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return INVALID_HANDLE_VALUE;
        }
        HANDLE file = CreateFileA(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        // Only a taken name is worth another try. Any other failure goes back at once, with its
        // error still in GetLastError.
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Takes over the handle. Once the descriptor exists it owns the handle, and once the stream exists
// it owns the descriptor, so each failure closes the outermost owner and fclose later closes
// everything.
std::FILE* streamOf(HANDLE file) {
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "wb");
    if (!stream) _close(fd);
    return stream;
}
#endif

} // namespace

const char* fileProblemText(FileProblem problem) {
    switch (problem) {
    case FileProblem::None:
        return "no problem";
    case FileProblem::Missing:
        return "the file is not there";
    case FileProblem::NotAFile:
        return "something other than a plain file is in the way";
    case FileProblem::NotAllowed:
        return "permission is denied";
    case FileProblem::NoRoom:
        return "the disk is full";
    case FileProblem::Other:
        break;
    }
    // Reached for Other and for a value outside the enumeration, so the text is never null.
    return "the system refused the file";
}

#ifndef _WIN32
// Turns Latin-1 into UTF-8. 0xEB ("ë") becomes 0xC0 | 3 = 0xC3 and 0x80 | 0x2B = 0xAB. The loop
// variable is unsigned because a signed char would make such letters negative and pass them off as
// ASCII.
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

// Undoes diskName: C3 AB gives (3 << 6) | 0x2B = 0xEB. On false, latin1 holds the part converted
// so far, so use it only after true.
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
        // Steps i over the second byte too, so the loop goes on at the next character.
        unsigned char next = static_cast<unsigned char>(disk[++i]);
        if ((next & 0xC0) != 0x80) return false;
        latin1 += static_cast<char>(((c & 0x03) << 6) | (next & 0x3F));
    }
    return true;
}
#else
std::string diskName(std::string_view latin1) {
    return std::string(latin1);
}

// The bytes pass unchanged in both directions here, so there is nothing to refuse.
bool gameName(std::string_view disk, std::string& latin1) {
    latin1 = disk;
    return true;
}
#endif

// The same rules on both systems, so a name accepted on one can be used on the other. Bytes from
// 0x80 up are let through.
bool isPlainFileName(const char* name) {
    if (!name || !name[0] || !std::strcmp(name, ".") || !std::strcmp(name, "..")) return false;
    for (const char* p = name; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c)) return false;
    }
    return !isDeviceName(name);
}

bool isLeftoverTemporaryName(const char* name, const char* const* suffixes, int suffixCount) {
    for (int i = 0; i < suffixCount; ++i)
        if (isTemporaryFor(name, suffixes[i])) return true;
    return false;
}

int sweepLeftoverTemporaries(const char* const* suffixes, int suffixCount) {
    // The whole listing is gathered before anything is removed, so the folder does not change
    // while it is being read. If the listing breaks off, the names found until then are still
    // swept.
    std::vector<std::string> names;
    listFolder(names);
    int removed = 0;
    // The name is tested first, so removePlainFile is tried only on matches; a link or folder with
    // such a name stays and is not counted.
    for (const std::string& name : names)
        if (isLeftoverTemporaryName(name.c_str(), suffixes, suffixCount) &&
            removePlainFile(name.c_str()))
            ++removed;
    return removed;
}

#ifndef _WIN32

// Stops at capacity without a problem, so a size equal to capacity does not tell whether the file
// goes on. A caller who must know should offer one byte more than it accepts.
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
        // After an error, size still counts the bytes that came before it; check problem before
        // using them.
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
    char tempPath[TEMP_PATH_SIZE];
    // mkostemp needs the six X's at the very end and overwrites them in place, so from then on
    // tempPath holds the real name.
    int length = std::snprintf(tempPath, sizeof tempPath, "%s%sXXXXXX", path, TEMP_MARK);
    if (length < 0 || length >= static_cast<int>(sizeof tempPath))
        return failedWrite(ENAMETOOLONG, -1, nullptr);
    // mkostemp makes a name nobody else has, creating it exclusively (so never through a link)
    // with owner read and write only.
    int fd = ::mkostemp(tempPath, O_CLOEXEC);
    // No temporary exists yet, so there is none to remove.
    if (fd < 0) return failedWrite(errno, -1, nullptr);
    // The new file keeps the permissions of the one it replaces, so a private profile stays
    // private and a shared one stays shared.
    struct stat old;
    // lstat, so a link's target does not lend its mode. The mask keeps the nine permission bits
    // and drops set-user-id and the like.
    if (::lstat(path, &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 0777);
    for (int b = 0; b < blockCount; ++b) {
        int written = writeAll(fd, blocks[b].bytes, blocks[b].size);
        if (written < blocks[b].size) {
            FileWrite result = failedWrite(errno, fd, tempPath);
            // Counts within the failing block, not over all of them: with blocks of 100 and 50
            // bytes and room for 120, written is 20 and wanted 50.
            result.written = written;
            result.wanted = blocks[b].size;
            return result;
        }
    }
    // The bytes must be on the disk before the name points at them.
    if (::fsync(fd) != 0) return failedWrite(errno, fd, tempPath);
    // Some file systems report a failed write only at close. The descriptor is gone either way,
    // hence the -1.
    if (::close(fd) != 0) return failedWrite(errno, -1, tempPath);
    // rename replaces a link at path itself; it never writes through it.
    if (::rename(tempPath, path) != 0) return failedWrite(errno, -1, tempPath);
    return FileWrite{};
}

std::FILE* openGameFileForWriting(const char* path) {
    // O_TRUNC is left out because it would act during the open, before the check. 0600 applies
    // only to a file created here.
    int fd = openRegular(path, O_WRONLY | O_CREAT, 0600);
    if (fd < 0) return nullptr;
    // Emptied only once we know it is a regular file of ours to empty.
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    // fdopen does not empty a file, even with "w", so the ftruncate above is what does it.
    std::FILE* stream = ::fdopen(fd, "wb");
    if (!stream) ::close(fd);
    return stream;
}

std::FILE* createNewFile(const char* path) {
    // O_EXCL makes the open fail if anything has the name, a dangling link included, so what opens
    // is a new regular file and needs no further check.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "wb");
    if (!stream) ::close(fd);
    return stream;
}

bool removePlainFile(const char* path) {
    // unlink never follows a link; the look just before keeps it to regular files.
    return plainFileSize(path) >= 0 && ::unlink(path) == 0;
}

bool renamePlainFile(const char* path, const char* newPath) {
    // POSIX rename silently replaces a file at the new name, so the name must be found free first.
    if (plainFileSize(path) < 0 || somethingAt(newPath)) return false;
    return ::rename(path, newPath) == 0;
}

// Adds to names without clearing it.
int listFolder(std::vector<std::string>& names) {
    DIR* dir = ::opendir(".");
    // 0 would mean success, so a missing errno becomes EIO.
    if (!dir) return errno ? errno : EIO;
    int error = 0;
    for (;;) {
        // readdir returns null both at the end and on failure, and only errno tells them apart, so
        // it is cleared before each call.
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
    // An empty file gives 0, so callers test for >= 0 rather than for a non-zero size.
    if (::lstat(path, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long long>(info.st_size);
}

bool somethingAt(const char* path) {
    struct stat info;
    // lstat, because stat fails on a link that leads nowhere and renamePlainFile would then take
    // the name for free.
    return ::lstat(path, &info) == 0;
}

#else

FileRead readGameFile(const char* path, unsigned char* bytes, int capacity) {
    FileRead result;
    HANDLE file = openRegular(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        result.problem = problemOf(GetLastError());
        return result;
    }
    while (result.size < capacity) {
        DWORD n = 0;
        if (!ReadFile(file, bytes + result.size, static_cast<DWORD>(capacity - result.size), &n,
                      nullptr)) {
            result.problem = problemOf(GetLastError());
            if (result.problem == FileProblem::None) result.problem = FileProblem::Other;
            break;
        }
        // A successful read of no bytes is the end of the file.
        if (n == 0) break;
        result.size += static_cast<int>(n);
    }
    CloseHandle(file);
    return result;
}

FileWrite replaceGameFile(const char* path, const FileBlock* blocks, int blockCount) {
    char tempPath[TEMP_PATH_SIZE];
    HANDLE file = createUniqueTemporary(path, tempPath);
    // file is invalid here and no temporary is passed, so failedWrite only translates the error.
    if (file == INVALID_HANDLE_VALUE) return failedWrite(GetLastError(), file, nullptr);
    for (int b = 0; b < blockCount; ++b) {
        int written = writeAll(file, blocks[b].bytes, blocks[b].size);
        if (written < blocks[b].size) {
            FileWrite result = failedWrite(GetLastError(), file, tempPath);
            result.written = written;
            result.wanted = blocks[b].size;
            return result;
        }
    }
    // The bytes must be on the disk before the name points at them.
    if (!FlushFileBuffers(file)) return failedWrite(GetLastError(), file, tempPath);
    // Must come before the move: the temporary was opened without sharing, and Windows will not
    // rename it while that handle is open.
    if (!CloseHandle(file)) return failedWrite(GetLastError(), INVALID_HANDLE_VALUE, tempPath);
    // Replaces the old file (or a link at path itself) in one step, and waits for the disk.
    if (!MoveFileExA(tempPath, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return failedWrite(GetLastError(), INVALID_HANDLE_VALUE, tempPath);
    return FileWrite{};
}

std::FILE* openGameFileForWriting(const char* path) {
    HANDLE file = openRegular(path, GENERIC_WRITE, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    // Cuts the file at the current position, which is 0 just after opening, and so empties it;
    // OPEN_ALWAYS had left the old contents until the check was done.
    if (!SetEndOfFile(file)) {
        CloseHandle(file);
        return nullptr;
    }
    return streamOf(file);
}

std::FILE* createNewFile(const char* path) {
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return streamOf(file);
}

bool removePlainFile(const char* path) {
    return plainFileSize(path) >= 0 && DeleteFileA(path);
}

bool renamePlainFile(const char* path, const char* newPath) {
    if (plainFileSize(path) < 0 || somethingAt(newPath)) return false;
    // Without MOVEFILE_REPLACE_EXISTING the move itself also fails if the new name is taken.
    return MoveFileExA(path, newPath, MOVEFILE_WRITE_THROUGH);
}

int listFolder(std::vector<std::string>& names) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("*", &found);
    if (search == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // No match at all means an empty listing, not an error.
        return error == ERROR_FILE_NOT_FOUND ? 0 : static_cast<int>(error);
    }
    // FindFirstFileA has already delivered the first entry, so it is handled before the next is
    // asked for.
    do {
        if (std::strcmp(found.cFileName, ".") && std::strcmp(found.cFileName, ".."))
            names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    // Fetched before FindClose, which could change it; running out of files is the normal end.
    DWORD error = GetLastError();
    FindClose(search);
    return error == ERROR_NO_MORE_FILES ? 0 : static_cast<int>(error);
}

long long plainFileSize(const char* path) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    // Describes the entry itself, so a link shows its reparse attribute and is turned away below.
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &info)) return -1;
    const DWORD notPlain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    if (info.dwFileAttributes & notPlain) return -1;
    // Joins the two 32-bit halves: high 1 and low 5 give 4294967301. The high half is widened
    // first, or the shift would lose it.
    return (static_cast<long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

bool somethingAt(const char* path) {
    return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}
#endif
