// Writing a file whole: the bytes go to a temporary file beside it, which replaces the old file
// only once every byte is down. A crash or a full disk never leaves a short profile behind.
#pragma once

struct FileBlock {
    const unsigned char* bytes;
    int size;
};

// Writes the blocks in order to path. On any failure the old file stays as it was, the temporary
// file is removed, logError hears "BAD-BAD-WRITE" (or "BAD-BAD-WRITE %d, %d" with the count
// written and the block's size for a short write) and false comes back.
bool writeFileBlocks(const char* path, const FileBlock* blocks, int blockCount);

// True when name can be used as a file name in the working directory and nowhere else: not
// empty, no path separator or drive colon, no control character, none of the characters file
// names may not hold, not "." or "..", and not a device name such as CON or NUL.
bool isPlainFileName(const char* name);

// The size of the plain file at path, never looked at through a link; -1 when nothing is there,
// or a link, a folder or a device is.
long long plainFileSize(const char* path);
// True when anything at all is at path, a link that leads nowhere included.
bool somethingAt(const char* path);
