// The players' writes, logged the way the game logs a failed write.
#include "players/file_write.h"

#include "platform/log.h"

FileProblem lastWriteProblem = FileProblem::None;

bool writeFileBlocks(const char* path, const FileBlock* blocks, int blockCount) {
    FileWrite result = replaceGameFile(path, blocks, blockCount);
    lastWriteProblem = result.problem;
    if (result.problem == FileProblem::None) return true;
    if (result.written >= 0)
        logError("BAD-BAD-WRITE %d, %d", result.written, result.wanted);
    else
        logError("BAD-BAD-WRITE");
    return false;
}
