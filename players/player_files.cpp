#include "players/player_files.h"

#include <cstdio>
#include <cstring>

#include "engine/setup.h"
#include "engine/state.h"
#include "players/file_write.h"
#include "shell/log.h"

char playerName[PLAYER_NAME_SIZE];
PlayerSettings playerSettings;

namespace {

void putWord(unsigned char* out, int offset, std::int32_t value) {
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

std::int32_t getWord(const unsigned char* in, int offset) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(in[offset + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

// The settings words in file order, so both directions walk the same list.
std::int32_t* settingsWords[] = {
    &playerSettings.reserved0,    &playerSettings.reserved4,        &playerSettings.reserved8,
    &playerSettings.reserved12,   &playerSettings.reserved16,       &playerSettings.reserved20,
    &playerSettings.reserved24,   &playerSettings.boardTop,         &playerSettings.boardWidth,
    &playerSettings.boardHeight,  &playerSettings.firstHelpCommand, &playerSettings.lastHelpCommand,
    &playerSettings.modeSelector, &playerSettings.reserved52,       &playerSettings.doubleSize,
    &playerSettings.scale,        &playerSettings.reserved64,       &playerSettings.reserved68,
    &playerSettings.reserved72,
};
constexpr int SETTINGS_WORDS = sizeof settingsWords / sizeof settingsWords[0];
static_assert(SETTINGS_WORDS * 4 + sizeof playerSettings.reserved76 == PLAYER_SETTINGS_BYTES,
              "every settings byte has its place");

// Reads at most capacity bytes of the file; -1 when it cannot be opened.
int readFileBytes(const char* path, unsigned char* bytes, int capacity) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return -1;
    size_t count = std::fread(bytes, 1, static_cast<size_t>(capacity), file);
    std::fclose(file);
    return static_cast<int>(count);
}

// The name in the last-player file, when the file holds 20 bytes with a terminator among them.
// We never write one without a terminator, so such a file names nobody.
bool readLastPlayerFile(char name[PLAYER_NAME_SIZE]) {
    unsigned char bytes[LAST_PLAYER_FILE_BYTES];
    if (readFileBytes(LAST_PLAYER_FILE_NAME, bytes, LAST_PLAYER_FILE_BYTES) !=
        LAST_PLAYER_FILE_BYTES)
        return false;
    if (!std::memchr(bytes, 0, sizeof bytes)) return false;
    std::memcpy(name, bytes, PLAYER_NAME_SIZE);
    return true;
}

// True when the profile at path is exactly 556 bytes; its blocks are then loaded. Reading into
// a local image first means a short file never leaves half its bytes in the live state.
bool readProfile(const char* path) {
    unsigned char bytes[PLAYER_PROFILE_BYTES + 1];
    if (readFileBytes(path, bytes, sizeof bytes) != PLAYER_PROFILE_BYTES) return false;
    loadPuzzleStateBytes(bytes);
    loadPlayerSettingsBytes(bytes + PUZZLE_STATE_BYTES);
    return true;
}

} // namespace

void savePlayerSettingsBytes(unsigned char out[PLAYER_SETTINGS_BYTES]) {
    for (int w = 0; w < SETTINGS_WORDS; ++w)
        putWord(out, 4 * w, *settingsWords[w]);
    std::memcpy(out + 4 * SETTINGS_WORDS, playerSettings.reserved76,
                sizeof playerSettings.reserved76);
}

void loadPlayerSettingsBytes(const unsigned char in[PLAYER_SETTINGS_BYTES]) {
    for (int w = 0; w < SETTINGS_WORDS; ++w)
        *settingsWords[w] = getWord(in, 4 * w);
    std::memcpy(playerSettings.reserved76, in + 4 * SETTINGS_WORDS,
                sizeof playerSettings.reserved76);
}

void savePlayerProfileBytes(unsigned char out[PLAYER_PROFILE_BYTES]) {
    // The live `scale` is the one the window and the clicks use; the block keeps a copy of it.
    playerSettings.scale = scale;
    savePuzzleStateBytes(out);
    savePlayerSettingsBytes(out + PUZZLE_STATE_BYTES);
}

bool playerNameUsable(const char* name) {
    char path[PLAYER_PATH_SIZE];
    return profilePath(name, path);
}

bool profilePath(const char* name, char path[PLAYER_PATH_SIZE]) {
    path[0] = 0;
    if (!name || std::strlen(name) >= PLAYER_NAME_SIZE) return false;
    // An empty name would make the file ".ply", which belongs to nobody. Dots lead nowhere
    // here, but a name that starts with one or holds two in a row is refused all the same:
    // such a name is a path trick, not a player.
    if (!name[0] || name[0] == '.' || std::strstr(name, "..")) return false;
    std::snprintf(path, PLAYER_PATH_SIZE, "%s%s", name, PROFILE_SUFFIX);
    if (!isPlainFileName(path)) {
        path[0] = 0;
        return false;
    }
    return true;
}

void readLastPlayer() {
    char name[PLAYER_NAME_SIZE];
    if (readLastPlayerFile(name))
        std::memcpy(playerName, name, sizeof playerName);
    else
        std::memset(playerName, 0, sizeof playerName);
}

bool writeLastPlayer(const char* name) {
    // Bytes after the terminator are cleared, so the file never carries an older name's tail.
    std::memset(playerName, 0, sizeof playerName);
    if (name) std::strncpy(playerName, name, PLAYER_NAME_SIZE - 1);
    FileBlock block = {reinterpret_cast<const unsigned char*>(playerName), LAST_PLAYER_FILE_BYTES};
    return writeFileBlocks(LAST_PLAYER_FILE_NAME, &block, 1);
}

void loadPlayer() {
    // A missing, short or unterminated last-player file leaves the name the dialog set.
    char name[PLAYER_NAME_SIZE];
    if (readLastPlayerFile(name)) std::memcpy(playerName, name, sizeof playerName);

    char path[PLAYER_PATH_SIZE];
    if (!profilePath(playerName, path) || !readProfile(path)) resetPlayer();
    if (playerSettings.modeSelector == 4) playerSettings.modeSelector = 0;
    scale = playerSettings.doubleSize ? 2 : 1;
    playerSettings.scale = scale;
    // What the next save writes: with scale 2 a non-zero boardTop halves at every load.
    if (playerSettings.boardTop) playerSettings.boardTop /= scale;
}

bool savePlayer(const char* path) {
    char ownPath[PLAYER_PATH_SIZE];
    if (!path || !path[0]) {
        if (!profilePath(playerName, ownPath)) {
            logError("BAD-BAD-WRITE");
            return false;
        }
        path = ownPath;
    } else if (!isPlainFileName(path)) {
        logError("BAD-BAD-WRITE");
        return false;
    }
    unsigned char bytes[PLAYER_PROFILE_BYTES];
    savePlayerProfileBytes(bytes);
    FileBlock blocks[] = {{bytes, PUZZLE_STATE_BYTES},
                          {bytes + PUZZLE_STATE_BYTES, PLAYER_SETTINGS_BYTES}};
    return writeFileBlocks(path, blocks, 2);
}

void resetPlayer() {
    // Words 24 and 64 and the last 104 bytes keep whatever they hold, as does the puzzle
    // state's reserved part.
    playerSettings.reserved0 = 0;
    playerSettings.reserved4 = 0;
    playerSettings.reserved8 = 0;
    playerSettings.reserved12 = 0;
    playerSettings.reserved16 = 3;
    playerSettings.reserved20 = 0;
    playerSettings.reserved68 = 0;
    playerSettings.boardTop = 0;
    // The window start sets the board size again; setting it here too makes a new player's
    // block complete even before a window exists.
    playerSettings.boardWidth = 396;
    playerSettings.boardHeight = 396;
    playerSettings.doubleSize = 0;
    playerSettings.scale = 1;
    scale = 1;
    playerSettings.modeSelector = 0;
    playerSettings.reserved52 = 1;
    playerSettings.reserved72 = 1;
    playerSettings.firstHelpCommand = 40007;
    playerSettings.lastHelpCommand = 40009;
    newPuzzleState();
}
