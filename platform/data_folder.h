// The folder the Linux program keeps its players' files in, and moving into it at start-up, so
// that every relative file name of the game lands there whatever folder it was started from.
#pragma once

#include <string>

// The folder to keep the files in, from the --here option and the environment: "" means the
// current folder (--here). Otherwise QUORB_DIR when it is set and not empty, else
// $XDG_DATA_HOME/quorb when that is an absolute path, else $HOME/.local/share/quorb. A home that
// cannot be found also gives "": the caller must refuse to start rather than use the current
// folder, since the game deletes files of its own kinds in the folder it keeps.
struct DataFolderChoice {
    std::string folder;
    bool found = true; // false when no folder could be worked out
    bool own = false;  // the game's own place ($XDG_DATA_HOME/quorb, ~/.local/share/quorb)
};

// The file that marks a folder the game made for itself. Only a folder with it is the game's
// own, where files it could not have written are cleared away (players/player_files.h).
constexpr char OWN_FOLDER_MARK[] = ".quorb-folder";
DataFolderChoice chooseDataFolder(bool here, const char* quorbDir, const char* xdgDataHome,
                                  const char* home);

// Makes the folder if it is missing (every missing part with mode 0700, so only the player can
// read the profiles) and changes into it. False, with the reason in `problem`, when it cannot
// be made, is not a folder, or cannot be entered. "" stays where it is.
bool enterDataFolder(const std::string& folder, std::string& problem);
// After enterDataFolder: true when the working folder is the game's own. A folder of the own
// place that the game has just made gets the mark; one that was there before keeps or lacks it
// as it was, and any other folder is never the game's own.
bool ownDataFolder(const DataFolderChoice& choice);
