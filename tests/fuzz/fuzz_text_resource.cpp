// Any bytes as a "MYFILE" text resource, read into a list box; then any puzzle index (the first
// four bytes) through the puzzle-text lookup.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dialogs/text_resource.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "platform/dialog.h"
#include "platform/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The registry keeps the pointer, so the bytes live until the next input replaces them.
    static std::vector<unsigned char> held;
    held.reserve(size + 1); // never a null pointer, which would mean "no such resource"
    held.assign(data, data + size);
    registerResource("MYFILE", "FUZZ", held.data(), held.size());
    // Every text with bytes in it loads; an empty one is refused.
    if (loadTextResource(0, 0, "FUZZ") != (size > 0 ? 1 : 0)) std::abort();

    std::int32_t index = 0;
    if (size >= 4) std::memcpy(&index, data, 4);
    puzzleState.puzzleIndex = index;
    findPuzzleText();
    if (puzzleState.textIndex < 0 || puzzleState.textIndex >= PUZZLE_TEXT_LINES) std::abort();
    bool known = index >= 0 && index < PUZZLE_COUNT;
    if (known != (puzzleState.textIndex != 0)) std::abort();
    return 0;
}
