// Temporary folders for the tests: made with a name no one else holds, entered, and removed.
#include "tests/support/temp_folder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace fs = std::filesystem;

namespace {
constexpr int NAME_LETTERS = 6;
constexpr int ATTEMPTS = 100;

// Without its folder a test cannot run at all, and nothing it would do could be trusted.
[[noreturn]] void fail(const std::string& what, const std::error_code& error) {
    std::fprintf(stderr, "temporary folder: %s: %s\n", what.c_str(), error.message().c_str());
    std::abort();
}

std::string randomLetters(std::mt19937_64& random) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof letters) - 2);
    std::string name;
    for (int i = 0; i < NAME_LETTERS; ++i)
        name += letters[pick(random)];
    return name;
}
} // namespace

TempFolder::TempFolder(const std::string& prefix, const std::string& inside) {
    std::error_code error;
    previous_ = fs::current_path(error);
    if (error) fail("cannot read the current folder", error);
    fs::path base = fs::temp_directory_path(error);
    if (error) fail("no temporary folder", error);
    // Some random devices always give the same numbers; the clock tells two runs apart anyway.
    std::random_device device;
    std::mt19937_64 random(
        device() ^ static_cast<std::uint64_t>(
                       std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    // Making the folder fails when the name is taken, so a folder is never shared.
    for (int attempt = 0; attempt < ATTEMPTS && path_.empty(); ++attempt) {
        fs::path candidate = base / (prefix + "-" + randomLetters(random));
        if (fs::create_directory(candidate, error)) path_ = candidate;
    }
    if (path_.empty()) fail("cannot make a folder in " + base.string(), error);
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace, error);
    work_ = path_;
    if (!inside.empty()) {
        work_ = path_ / inside;
        if (!fs::create_directory(work_, error)) fail("cannot make " + work_.string(), error);
    }
    fs::current_path(work_, error);
    if (error) fail("cannot enter " + work_.string(), error);
}

TempFolder::~TempFolder() {
    std::error_code error;
    fs::current_path(previous_, error);
    if (error) fail("cannot go back to " + previous_.string(), error);
    fs::remove_all(path_, error);
}
