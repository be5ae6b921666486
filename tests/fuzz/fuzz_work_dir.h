// The file fuzzers read and write in a folder of their own, made once per process, so nothing
// they write lands in the checkout or next to another run's files.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "tests/support/temp_folder.h"

// Gone when the run ends; a crash leaves it, with the files that made it.
inline void enterFuzzWorkDir() {
    static TempFolder folder("quorb-fuzz");
}

inline void writeFuzzFile(const char* path, const unsigned char* data, std::size_t size) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
}

#include "platform/headless/headless.h"
#include "platform/window.h"

// Between inputs: no window runs a loop here, so what the game posted or the backend recorded
// is dropped, or it would pile up for the whole run.
inline void forgetQueuedMessages() {
    Message message;
    for (int i = 0; i < 100000 && peekMessage(message); ++i) {
    }
    clearHeadlessEvents();
}
