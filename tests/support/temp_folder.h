// A folder of the test's own: made under the system's temporary folder and entered when the
// object is made, left and removed with everything in it when the object goes. Every test that
// writes files works in one, so no test meets another's files or the user's.
#pragma once

#include <filesystem>
#include <string>

class TempFolder {
  public:
    // The folder's name starts with `prefix`. With `inside` given, a folder of that name is made
    // within it and entered instead, so a test can see that nothing was written beside it.
    explicit TempFolder(const std::string& prefix = "quorb-test", const std::string& inside = "");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder made, which goes at the end.
    const std::filesystem::path& path() const { return path_; }
    // The folder entered: path() itself, or the one inside it.
    const std::filesystem::path& work() const { return work_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
    std::filesystem::path work_;
};
