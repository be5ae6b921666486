// The game's own files, the part that is the same on every system: the names it may use and the
// temporary names it sweeps, the problems in the player's words, and the count of changes. The
// system's own half is platform/posix/files.cpp or platform/win32/files.cpp.
#include "platform/files.h"

#include <cerrno>
#include <cstring>

namespace {

std::uint64_t fileChanges = 0;

bool isDeviceName(const char* name) {
    // The part before the first dot, trailing blanks ignored, is what names the device.
    size_t stem = std::strcspn(name, ".");
    while (stem > 0 && name[stem - 1] == ' ')
        --stem;
    char upper[8] = {};
    if (stem < 3 || stem > 7) return false;
    for (size_t i = 0; i < stem; ++i) {
        char c = name[i];
        upper[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (!std::strcmp(upper, device)) return true;
    if (std::strncmp(upper, "COM", 3) != 0 && std::strncmp(upper, "LPT", 3) != 0) return false;
    // COM0 to COM9 and LPT0 to LPT9, and the superscript digits one, two and three Windows also
    // takes for them: in the game's Latin-1 (0xB9, 0xB2, 0xB3) or as UTF-8 on a Linux disk.
    const unsigned char* digit = reinterpret_cast<const unsigned char*>(upper) + 3;
    auto superscript = [](unsigned char c) { return c == 0xB9 || c == 0xB2 || c == 0xB3; };
    size_t digits = stem - 3;
    if (digits == 1) return (digit[0] >= '0' && digit[0] <= '9') || superscript(digit[0]);
    return digits == 2 && digit[0] == 0xC2 && superscript(digit[1]);
}

bool endsWith(const char* text, size_t length, const char* tail) {
    size_t n = std::strlen(tail);
    return length >= n && std::memcmp(text + length - n, tail, n) == 0;
}

bool isUniqueChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "<stem><suffix>.tmp-XXXXXX" or "<stem><suffix>.tmp", with a stem of at least one byte.
bool isTemporaryFor(const char* name, const char* suffix) {
    size_t length = std::strlen(name);
    if (endsWith(name, length, OLD_TEMP_SUFFIX)) {
        size_t base = length - std::strlen(OLD_TEMP_SUFFIX);
        return base > std::strlen(suffix) && endsWith(name, base, suffix);
    }
    size_t markLength = std::strlen(TEMP_MARK);
    if (length < markLength + TEMP_UNIQUE_CHARS) return false;
    size_t mark = length - TEMP_UNIQUE_CHARS - markLength;
    if (std::memcmp(name + mark, TEMP_MARK, markLength) != 0) return false;
    for (size_t i = length - TEMP_UNIQUE_CHARS; i < length; ++i)
        if (!isUniqueChar(name[i])) return false;
    return mark > std::strlen(suffix) && endsWith(name, mark, suffix);
}

} // namespace

FileProblem streamWriteProblem(int error) {
    switch (error) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return FileProblem::NoRoom;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileProblem::NotAllowed;
    default:
        return FileProblem::Other;
    }
}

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
    return "the system refused the file";
}

std::uint64_t gameFileChanges() {
    return fileChanges;
}

void countGameFileChange() {
    ++fileChanges;
}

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
    std::vector<std::string> names;
    listFolder(names);
    int removed = 0;
    for (const std::string& name : names)
        if (isLeftoverTemporaryName(name.c_str(), suffixes, suffixCount) &&
            removePlainFile(name.c_str()))
            ++removed;
    return removed;
}
