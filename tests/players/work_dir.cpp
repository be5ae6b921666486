// What the player-files tests see in their folder.
#include "tests/players/work_dir.h"

std::set<std::string> folderNames() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.insert(entry.path().filename().string());
    return names;
}
