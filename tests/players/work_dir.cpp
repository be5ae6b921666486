// A fresh working folder for each player-files test.
#include "tests/players/work_dir.h"

#include <cstdlib>
#include <fstream>

#include <unistd.h>

void WorkDirTest::SetUp() {
    previous = std::filesystem::current_path();
    char pattern[] = "/tmp/quorb-players-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    holder = pattern;
    work = holder / "work";
    std::filesystem::create_directory(work);
    std::filesystem::current_path(work);
}

void WorkDirTest::TearDown() {
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(holder, ignored);
}

std::vector<unsigned char> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::int32_t wordAt(const std::vector<unsigned char>& bytes, int offset) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(bytes.at(static_cast<size_t>(offset + i))) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

std::set<std::string> folderNames() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}
