// Any bytes as a bitmap: the reader either says no or gives a whole image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Surface image;
    if (readBmp(data, size, image)) {
        if (image.width <= 0 || image.height <= 0) std::abort();
        if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
            std::abort();
    }
    return 0;
}
