// Whole files in and out, for the tests.
#include "tests/support/files.h"

#include <fstream>
#include <iterator>

// Moves whole files between disk and memory in binary mode, so line endings pass through
// unchanged, and decodes 32-bit words from such bytes. A file that cannot be opened reads as
// empty.
std::vector<unsigned char> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    // Truncating keeps the tail of a longer old file from surviving a shorter write.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Builds the word lowest byte first whatever the host's byte order: FE FF FF FF gives -2. A word
// running past the end throws std::out_of_range from at().
std::int32_t wordAt(const std::vector<unsigned char>& bytes, int offset) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(bytes.at(static_cast<std::size_t>(offset + i)))
                << (8 * i);
    return static_cast<std::int32_t>(bits);
}
