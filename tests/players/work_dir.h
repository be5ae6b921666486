// Each test runs in a fresh folder of its own, inside a holder folder, so a test can also see
// that nothing was written next to its working directory.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

class WorkDirTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path holder; // parent of the working directory
    std::filesystem::path work;   // the working directory itself

  private:
    std::filesystem::path previous;
};

std::vector<unsigned char> fileBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes);
std::int32_t wordAt(const std::vector<unsigned char>& bytes, int offset);
// The names in the working directory.
std::set<std::string> folderNames();
