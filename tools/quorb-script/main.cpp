// quorb-script SCRIPT (or - for standard input): plays a script against the game on the headless
// backend and prints one JSON object a line.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "tools/quorb-script/script_runner.h"

namespace {
constexpr const char USAGE[] =
    "usage: quorb-script SCRIPT (or - for standard input)\n"
    "Plays the script's lines against the game on an in-memory desktop with a virtual clock, in\n"
    "the current folder, and prints one JSON object a line.\n"
    "Exit status: 0 the script ran to its end, 1 a line could not be done, 2 a line is "
    "malformed.\n";
} // namespace

int main(int argc, char** argv) {
    // Options count only as the sole argument; anything else prints the usage and shares status 2
    // with a malformed script.
    if (argc != 2) {
        std::cerr << USAGE;
        return 2;
    }
    std::string_view path = argv[1];
    if (path == "--help" || path == "-h") {
        std::cout << USAGE;
        return 0;
    }
    if (path == "--version") {
        std::cout << "quorb-script " << QUORB_VERSION << '\n';
        return 0;
    }
    // Tested before the file system is asked, so a script file really named - has to be given as
    // ./- instead.
    if (path == "-") return runScript(std::cin, std::cout, std::cerr);
    // With an error code the check does not throw; a path it cannot examine counts as no directory
    // and goes on to the open below. The check comes first because on some systems opening a
    // directory succeeds and only reading it fails.
    std::error_code ignored;
    if (std::filesystem::is_directory(argv[1], ignored)) {
        std::cerr << "quorb-script: cannot open script '" << path << "': it is a directory\n";
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::cerr << "quorb-script: cannot open script '" << path << "': " << std::strerror(errno)
                  << '\n';
        return 2;
    }
    return runScript(file, std::cout, std::cerr);
}
