// The player's profile (name.ply, 556 bytes) and the last-player file (Quorb.rec, 20 bytes).
// Neither has a header or a version: a file of the wrong size is not ours and gives defaults.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/state.h"
#include "platform/files.h"

constexpr int PLAYER_NAME_SIZE = 20; // 19 characters and the terminator
constexpr int PLAYER_SETTINGS_BYTES = 180;
constexpr int PLAYER_PROFILE_BYTES = PUZZLE_STATE_BYTES + PLAYER_SETTINGS_BYTES;
constexpr int LAST_PLAYER_FILE_BYTES = PLAYER_NAME_SIZE;
constexpr char LAST_PLAYER_FILE_NAME[] = "Quorb.rec";
constexpr char PROFILE_SUFFIX[] = ".ply";
// Room for any path savePlayer writes: a profile name or a movie header name.
constexpr int PLAYER_PATH_SIZE = 64;
// How far the board may sit below (or above) the top of the window: the widest desktop range.
constexpr std::int32_t BOARD_TOP_LIMIT = 32767;

// The second block of the profile. Words named reservedN (N = offset in the block) mean nothing
// to the game; they are written back as they were read.
struct PlayerSettings {
    std::int32_t reserved0;
    std::int32_t reserved4;
    std::int32_t reserved8;
    std::int32_t reserved12;
    std::int32_t reserved16;
    std::int32_t reserved20;
    std::int32_t reserved24;
    std::int32_t boardTop;         // vertical offset of the board in the client area
    std::int32_t boardWidth;       // unscaled board width, 396
    std::int32_t boardHeight;      // unscaled board height, 396
    std::int32_t firstHelpCommand; // 40007
    std::int32_t lastHelpCommand;  // 40009
    std::int32_t modeSelector;     // nothing acts on it; a stored 4 becomes 0 at load
    std::int32_t reserved52;
    std::int32_t doubleSize; // 1 asks for the doubled window
    std::int32_t scale;      // 2 when doubleSize asks for the doubled window, else 1; refreshed at every save
    std::int32_t reserved64;
    std::int32_t reserved68;
    std::int32_t reserved72;
    unsigned char reserved76[104];
};
static_assert(sizeof(PlayerSettings) == PLAYER_SETTINGS_BYTES, "the settings block is 180 bytes");

// What loadPlayer found at the player's file.
enum class ProfileState {
    New,        // no profile (or not one of ours): a new player, saved under the name
    Loaded,     // the player's progress
    Unreadable, // something is there that may not or cannot be read: never saved over
    Damaged,    // values the game never writes: kept aside as keptAs, a new player
};
struct ProfileLoad {
    ProfileState state = ProfileState::New;
    FileProblem problem = FileProblem::None; // why an unreadable file could not be read
    char path[PLAYER_PATH_SIZE] = {};
    char keptAs[PLAYER_PATH_SIZE + 32] = {};
};
extern ProfileLoad profileLoad;

// The current player's name, always terminated. The player dialog fills it.
extern char playerName[PLAYER_NAME_SIZE];
extern PlayerSettings playerSettings;

// The settings block as 180 little-endian bytes, and back.
void savePlayerSettingsBytes(unsigned char out[PLAYER_SETTINGS_BYTES]);
void loadPlayerSettingsBytes(const unsigned char in[PLAYER_SETTINGS_BYTES]);
// The whole profile image: the puzzle state, then the settings (with `scale` refreshed).
void savePlayerProfileBytes(unsigned char out[PLAYER_PROFILE_BYTES]);

// A name gets a profile only when "name.ply" is a plain file name in the working directory, the
// name fits playerName, and it neither starts with a dot nor holds "..". Any other name never
// reads or writes a file: that player starts new every time and saving fails quietly.
bool playerNameUsable(const char* name);
// "name.ply" into path; false (and path empty) when the name is not usable.
bool profilePath(const char* name, char path[PLAYER_PATH_SIZE]);
// Why a name cannot be a player's, in words for the player; null when it can.
const char* playerNameProblem(const char* name);
// The player's own profile file: "name.ply", or, when no file has exactly that name, an existing
// profile whose name differs only in letter case, so "anna" plays on with Anna.ply's progress
// where the file system tells letter case apart. False (and path empty) when the name is not
// usable.
bool existingProfilePath(const char* name, char path[PLAYER_PATH_SIZE]);
// Letter case ignored (A..Z and a..z), as players and the desktop's file names see names.
bool sameNameIgnoringCase(const char* a, const char* b);
// Whether a file name is one of the game's own kind by its ending (".ply", ".rec", ".mov",
// ".cap"). On Windows, whose file system ignores letter case, BOB.PLY is a profile just as
// opening bob.ply finds it; on Linux the ending must be written as the game writes it.
bool hasGameSuffix(const char* fileName, const char* suffix);
// True when the working folder is the game's own (one it made and marked, the Windows program's
// folder, the web page's): only there are files it could not have written deleted, by the start's
// sweep of cut-short files and by the player dialog's of profiles of another size. A folder the
// player pointed the game at (QUORB_DIR, --here) is someone's: odd files there are left alone and
// not listed. True unless the Linux start says otherwise; quorb-script keeps it true.
extern bool folderIsTheGames;

// True for a name the game keeps its own files by, in any folder and in any letter case: a
// profile, the last-player file, a movie's header or events, their temporaries, and profiles
// kept aside. Pictures the tools write must never take one.
bool isGameFileName(std::string_view path);

// Fills playerName from the last-player file, or empties it.
void readLastPlayer();
// Makes playerName the given name (cut to 19 characters) and rewrites the last-player file.
// False when the file could not be written; playerName is set either way.
bool writeLastPlayer(const char* name);
// Re-reads the last-player file into playerName (unless the last writeLastPlayer failed: then
// the name it set stays), loads that player's profile or a new player's
// values, and derives `boardScale`, and fills profileLoad. A profile of the wrong size is not one
// of ours: a new player. One that holds values the game never writes (a puzzle, tile, colour or
// cell out of range) is renamed aside and the player starts new; one that cannot be read (a link, a
// pipe, another user's file) is left alone, and the player starts new without a saved game.
void loadPlayer();
// What loadPlayer does after reading a profile: the mode selector, `boardScale` and the board
// offset derived from the settings. A movie's header is loaded the same way.
void settleLoadedSettings();
// True when the 556 bytes hold values the game itself could have saved in a profile.
bool profileBytesPlausible(const unsigned char* bytes);
// Writes the profile to path, or to the player's own file when path is empty or null (never
// when that file could not be read). False when nothing was written; the old file is then
// untouched, and lastWriteProblem says why (None for a file left alone on purpose).
bool savePlayer(const char* path);
// A new player's values in both blocks, and puzzle 0 set up.
void resetPlayer();
