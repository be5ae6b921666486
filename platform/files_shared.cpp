// The game's own files, the part that is the same on every system: the names it may use and the
// temporary names it sweeps, the problems in the player's words, and the count of changes. The
// system's own half is platform/posix/files.cpp or platform/win32/files.cpp.
#include "platform/files.h"

#include <cstring>

namespace {

std::uint64_t fileChanges = 0;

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
