// Writing a player's file whole: the bytes go to a temporary file beside it, which replaces the
// old file only once every byte is down. A crash or a full disk never leaves a short profile
// behind. The file calls themselves are platform/files.h's.
#pragma once

#include "platform/files.h"

// Writes the blocks in order to path. On any failure the old file stays as it was, the temporary
// file is removed, logError hears "BAD-BAD-WRITE" (or "BAD-BAD-WRITE %d, %d" with the count
// written and the block's size for a short write), lastWriteProblem says why, and false comes
// back.
bool writeFileBlocks(const char* path, const FileBlock* blocks, int blockCount);

// Why the last failed writeFileBlocks failed; FileProblem::None after one that went through.
extern FileProblem lastWriteProblem;
