// The game's files in its own folder: opened never through a link and never waiting on a pipe or
// a device (only a regular file is read or written), written whole through a temporary file of a
// unique name beside them, and listed. The POSIX and Windows ways sit behind these calls.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// A temporary file is "<name>.tmp-" and six letters or digits; older versions used "<name>.tmp".
constexpr char TEMP_MARK[] = ".tmp-";
constexpr int TEMP_UNIQUE_CHARS = 6;
constexpr char OLD_TEMP_SUFFIX[] = ".tmp";
constexpr int TEMP_PATH_SIZE = 300;

// Why a file could not be read or written, in the few kinds the player is told about.
enum class FileProblem {
    None,
    Missing,    // nothing at that name
    NotAFile,   // a link, a folder, a pipe or a device is there
    NotAllowed, // the file or folder may not be read or written by this user
    NoRoom,     // the disk is full, or the file would pass the size this process may write
    Other,
};

// The problem in a few words for the player ("the disk is full").
const char* fileProblemText(FileProblem problem);
// The kind of problem a failed write of a stream (fwrite, fflush) left in errno; never None.
FileProblem streamWriteProblem(int error);

struct FileRead {
    FileProblem problem = FileProblem::None;
    int size = 0; // bytes read, when there was no problem
};

// Reads at most capacity bytes of the regular file at path.
FileRead readGameFile(const char* path, unsigned char* bytes, int capacity);

struct FileBlock {
    const unsigned char* bytes;
    int size;
};

struct FileWrite {
    FileProblem problem = FileProblem::None;
    int written = -1; // for a short write: the bytes of the failing block that went down
    int wanted = 0;   // and that block's size
};

// Writes the blocks in order to a new temporary file beside path, then renames it over path, so
// the old file stays whole until every byte of the new one is on the disk. The new file takes
// the mode of the regular file it replaces, or owner read and write only. A link at path is
// replaced, never written through; a folder there makes the write fail.
FileWrite replaceGameFile(const char* path, const FileBlock* blocks, int blockCount);

// A file written as a stream and put in place whole at the end (the tools' pictures): the
// stream goes to a new temporary file of a unique name in path's folder, made exclusively (never
// through a link, never a pipe), which is renamed over path once every byte is down. The new file
// takes the mode of the regular file it replaces, or a new file's usual mode (0666 less the
// umask). Nothing but a regular file at path is replaced: a link, a pipe, a folder or a device
// there is refused as NotAFile. A path whose name is too long for a temporary beside it still
// works: the temporary's name is cut to fit. POSIX only; the exporter has no Windows build.
struct FileReplacement {
    std::FILE* stream = nullptr;
    std::string path;
    std::string temporary;
};
FileProblem beginFileReplacement(const std::string& path, FileReplacement& replacement);
// Flushes and syncs the stream, then renames it over path when keep is true. When keep is false,
// or any step fails, the temporary is removed and path stays as it was.
FileProblem endFileReplacement(FileReplacement& replacement, bool keep);

// Creates path, or empties it when a regular file is there, and opens it for writing; null when
// something else is there (a link, a pipe, a folder) or it cannot be opened.
std::FILE* openGameFileForWriting(const char* path);
// Creates path for writing only when nothing at all is there; null otherwise.
std::FILE* createNewFile(const char* path);

// Removes the regular file at path; a link, a folder or anything else there stays.
bool removePlainFile(const char* path);
// Gives the regular file at path the new name, which must be free; false otherwise.
bool renamePlainFile(const char* path, const char* newPath);

// How many times this process has created, written, emptied, renamed or removed a file through
// these calls, failed attempts included. One who watches the folder and finds the count it saw at
// its last look knows that nothing of ours there has changed since, and need not list it again.
std::uint64_t gameFileChanges();
// Counts a change made through a stream opened above, once its bytes are written; the calls above
// count their own.
void countGameFileChange();

// Removes what a crash or a full disk left of our own writes: regular files of the temporary
// names replaceGameFile uses for the given suffixes, and the fixed "<name><suffix>.tmp" of older
// versions. Returns how many went.
int sweepLeftoverTemporaries(const char* const* suffixes, int suffixCount);
// True for a name replaceGameFile could have given a temporary file for one of the suffixes.
bool isLeftoverTemporaryName(const char* name, const char* const* suffixes, int suffixCount);

// The names in the working folder ("." and ".." left out), in the order the folder gives them.
// Returns 0, or the system's error number when the listing could not start or broke off (what
// was found until then is kept).
int listFolder(std::vector<std::string>& names);

// The game's text is Latin-1. On Linux file names are UTF-8, so a name with "ë" in it is kept as
// the two bytes every file manager shows as "ë"; on Windows the ANSI names are Latin-1 already.
std::string diskName(std::string_view latin1);
// The game's Latin-1 text of a name found on the disk; false when it holds a character beyond
// Latin-1 or (on Linux) is not UTF-8 at all.
bool gameName(std::string_view disk, std::string& latin1);

// True where the disk takes names that differ in letter case only for one file (Windows), false
// where they are two files (Linux).
bool fileNamesIgnoreCase();

// True when name can be used as a file name in the working directory and nowhere else: not
// empty, no path separator or drive colon, no control character, none of the characters file
// names may not hold, not "." or "..", and not a device name such as CON or NUL.
bool isPlainFileName(const char* name);
// The size of the plain file at path, never looked at through a link; -1 when nothing is there,
// or a link, a folder or a device is.
long long plainFileSize(const char* path);
// True when anything at all is at path, a link that leads nowhere included.
bool somethingAt(const char* path);
