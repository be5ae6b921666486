// quorb-script SCRIPT (or - for standard input): plays a script against the game on the headless
// backend and prints one JSON object a line.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string_view>

#include "tools/quorb-script/script_runner.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quorb-script SCRIPT (or - for standard input)\n";
        return 2;
    }
    std::string_view path = argv[1];
    if (path == "-") return runScript(std::cin, std::cout, std::cerr);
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
