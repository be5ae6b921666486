// Whole files in and out, as the tests read what the game wrote and plant what it will read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Everything in the file; nothing when it cannot be read.
std::vector<unsigned char> fileBytes(const std::filesystem::path& path);
std::string fileText(const std::filesystem::path& path);
// The file made anew with exactly these bytes.
void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
void writeText(const std::filesystem::path& path, const std::string& text);
// The little-endian 32-bit word at a byte offset, as the game's files hold them; a read past the
// end throws, so a short file fails the test instead of reading beyond it.
std::int32_t wordAt(const std::vector<unsigned char>& bytes, int offset);
