// The game's own files on Windows: a plain file on the disk or nothing, the entry of a link itself
// and never where it leads, and a file replaced whole through a temporary one of a unique name.
#include "platform/files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstring>

namespace {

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
    case ERROR_DIRECTORY:
    case ERROR_CANT_ACCESS_FILE:
        return FileProblem::NotAFile;
    default:
        return FileProblem::Other;
    }
}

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
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_DIRECTORY);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE file = CreateFileA(path, access, FILE_SHARE_READ, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return file;
    if (!isPlainHandle(file)) {
        CloseHandle(file);
        SetLastError(ERROR_CANT_ACCESS_FILE);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

int writeAll(HANDLE file, const unsigned char* bytes, int size) {
    int written = 0;
    while (written < size) {
        DWORD n = 0;
        if (!WriteFile(file, bytes + written, static_cast<DWORD>(size - written), &n, nullptr))
            break;
        if (n == 0) {
            SetLastError(ERROR_DISK_FULL);
            break;
        }
        written += static_cast<int>(n);
    }
    return written;
}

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
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned long long seed = (static_cast<unsigned long long>(GetTickCount()) << 20) ^
                                  (static_cast<unsigned long long>(GetCurrentProcessId()) << 8) ^
                                  (++counter * 2654435761u);
        char unique[TEMP_UNIQUE_CHARS + 1] = {};
        for (int i = 0; i < TEMP_UNIQUE_CHARS; ++i) {
            unique[i] = letters[seed % 62];
            seed /= 62;
        }
        int length = std::snprintf(tempPath, TEMP_PATH_SIZE, "%s%s%s", path, TEMP_MARK, unique);
        if (length < 0 || length >= TEMP_PATH_SIZE) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return INVALID_HANDLE_VALUE;
        }
        HANDLE file = CreateFileA(tempPath, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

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
} // namespace

std::string diskName(std::string_view latin1) {
    return std::string(latin1);
}

bool gameName(std::string_view disk, std::string& latin1) {
    latin1 = disk;
    return true;
}

// Windows takes "Anna.ply" and "anna.ply" for one file.
bool fileNamesIgnoreCase() {
    return true;
}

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
        if (n == 0) break;
        result.size += static_cast<int>(n);
    }
    CloseHandle(file);
    return result;
}

FileWrite replaceGameFile(const char* path, const FileBlock* blocks, int blockCount) {
    countGameFileChange();
    char tempPath[TEMP_PATH_SIZE];
    HANDLE file = createUniqueTemporary(path, tempPath);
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
    if (!CloseHandle(file)) return failedWrite(GetLastError(), INVALID_HANDLE_VALUE, tempPath);
    // Replaces the old file (or a link at path itself) in one step, and waits for the disk.
    if (!MoveFileExA(tempPath, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return failedWrite(GetLastError(), INVALID_HANDLE_VALUE, tempPath);
    return FileWrite{};
}

std::FILE* openGameFileForWriting(const char* path) {
    countGameFileChange();
    HANDLE file = openRegular(path, GENERIC_WRITE, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    if (!SetEndOfFile(file)) {
        CloseHandle(file);
        return nullptr;
    }
    return streamOf(file);
}

std::FILE* createNewFile(const char* path) {
    countGameFileChange();
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    return streamOf(file);
}

bool removePlainFile(const char* path) {
    countGameFileChange();
    return plainFileSize(path) >= 0 && DeleteFileA(path);
}

bool renamePlainFile(const char* path, const char* newPath) {
    countGameFileChange();
    if (plainFileSize(path) < 0 || somethingAt(newPath)) return false;
    return MoveFileExA(path, newPath, MOVEFILE_WRITE_THROUGH);
}

int listFolder(std::vector<std::string>& names) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("*", &found);
    if (search == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? 0 : static_cast<int>(error);
    }
    do {
        if (std::strcmp(found.cFileName, ".") && std::strcmp(found.cFileName, ".."))
            names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    DWORD error = GetLastError();
    FindClose(search);
    return error == ERROR_NO_MORE_FILES ? 0 : static_cast<int>(error);
}

long long plainFileSize(const char* path) {
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &info)) return -1;
    const DWORD notPlain =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    if (info.dwFileAttributes & notPlain) return -1;
    return (static_cast<long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

// Only "not found" means nothing is there: a name whose attributes cannot be read (Wine says so
// of a pipe) still has something in the way.
bool somethingAt(const char* path) {
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) return true;
    DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND &&
           error != ERROR_INVALID_NAME;
}
