// The player's profile and the last-player file: their bytes, their checks, loading and saving.
#include "players/player_files.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/game_ids.h"
#include "engine/setup.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "players/file_write.h"

char playerName[PLAYER_NAME_SIZE];
PlayerSettings playerSettings;
ProfileLoad profileLoad;
bool folderIsTheGames = true;

namespace {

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

// The bytes of a game file, or -1 when nothing usable is there.
int readFileBytes(const char* path, unsigned char* bytes, int capacity) {
    FileRead read = readGameFile(path, bytes, capacity);
    return read.problem == FileProblem::None ? read.size : -1;
}

// The name in the last-player file, when the file holds 20 bytes with a terminator among them
// and the name before it is one a player could have entered. We never write anything else, so
// any other file names nobody.
bool readLastPlayerFile(char name[PLAYER_NAME_SIZE]) {
    unsigned char bytes[LAST_PLAYER_FILE_BYTES];
    if (readFileBytes(LAST_PLAYER_FILE_NAME, bytes, LAST_PLAYER_FILE_BYTES) !=
        LAST_PLAYER_FILE_BYTES)
        return false;
    if (!std::memchr(bytes, 0, sizeof bytes)) return false;
    const char* text = reinterpret_cast<const char*>(bytes);
    if (text[0] && playerNameProblem(text)) return false;
    std::memcpy(name, bytes, PLAYER_NAME_SIZE);
    return true;
}

// Set when the name the dialog chose could not be written down: the file still names whoever
// played before, and loading from it would hand that player's progress to the new one.
bool lastPlayerUnwritten = false;

bool within(std::int32_t value, int low, int high) {
    return value >= low && value <= high;
}

bool cellOrNone(std::int32_t value) {
    return within(value, 0, BOARD_CELLS - 1) || value == NO_CELL;
}

// Everything in the puzzle state block is a value the game itself could have saved. Anything
// else was damaged or made by hand, and playing on from it could index past the game's tables.
static_assert(offsetof(PuzzleState, unlockedCount) == 4 * 5 &&
                  offsetof(PuzzleState, textIndex) == 4 * 14 &&
                  offsetof(PuzzleState, board) == 4 * 15 &&
                  offsetof(PuzzleState, stamps) == 4 * 47 &&
                  offsetof(PuzzleState, solved) == 4 * 63 &&
                  offsetof(PuzzleState, allSolved) == 4 * 93,
              "the word places below follow the saved block");
} // namespace

bool profileBytesPlausible(const unsigned char* bytes) {
    auto word = [bytes](int index) { return getWord(bytes, 4 * index); };
    // Word places in the block: see PuzzleState.
    bool ok = within(word(5), 1, PUZZLE_COUNT + 1) && within(word(6), 0, CLICK_COUNT_LIMIT) &&
              within(word(7), 0, 1) && within(word(8), 0, 1) && within(word(9), 0, 2) &&
              cellOrNone(word(10)) && cellOrNone(word(11)) && within(word(12), 0, 1) &&
              within(word(13), 0, PUZZLE_COUNT - 1) && within(word(14), 0, PUZZLE_TEXT_LINES - 1) &&
              within(word(93), 0, 1);
    for (int i = 0; ok && i < BOARD_CELLS; ++i)
        ok = within(word(15 + i), 0, BOARD_CELLS - 1) && within(word(31 + i), 0, 6) &&
             within(word(47 + i), 0, CLICK_COUNT_LIMIT + 1);
    for (int i = 0; ok && i < SOLVED_FLAGS; ++i)
        ok = within(word(63 + i), 0, 1);
    return ok;
}

namespace {

// Reads the profile at path into the live state when it is exactly 556 bytes of values the game
// could have written, and says what it found. Reading into a local image first means a short or
// damaged file never leaves half its bytes in the live state.
ProfileState readProfile(const char* path, FileProblem& problem) {
    unsigned char bytes[PLAYER_PROFILE_BYTES + 1];
    FileRead read = readGameFile(path, bytes, sizeof bytes);
    problem = read.problem;
    if (read.problem == FileProblem::Missing) return ProfileState::New;
    if (read.problem != FileProblem::None) return ProfileState::Unreadable;
    // A file of another size is not a profile at all; the player dialog clears such files away.
    if (read.size != PLAYER_PROFILE_BYTES) return ProfileState::New;
    if (!profileBytesPlausible(bytes)) return ProfileState::Damaged;
    loadPuzzleStateBytes(bytes);
    // The title line is found again: the saved one names a line of the texts as they were.
    findPuzzleText();
    loadPlayerSettingsBytes(bytes + PUZZLE_STATE_BYTES);
    return ProfileState::Loaded;
}

// A damaged profile goes aside as "<file>.damaged-<UTC time>" before anything can be saved over
// it. False when it could not be moved (then nothing may be saved under that name).
bool keepDamagedProfile(const char* path) {
    SystemTime now = systemTimeUtc();
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
                  now.hour, now.minute, now.second);
    // Two damaged files within a second get "-2", "-3"... so neither is lost.
    for (int copy = 1; copy < 100; ++copy) {
        char* kept = profileLoad.keptAs;
        int size = static_cast<int>(sizeof profileLoad.keptAs);
        int length = copy == 1 ? std::snprintf(kept, size, "%s.damaged-%s", path, stamp)
                               : std::snprintf(kept, size, "%s.damaged-%s-%d", path, stamp, copy);
        if (length < 0 || length >= size) break;
        if (somethingAt(kept)) continue;
        if (renamePlainFile(path, kept)) return true;
        break;
    }
    profileLoad.keptAs[0] = 0;
    return false;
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
    // The block's scale word says what doubleSize asks for, as it always has; the board itself
    // draws at scale 1 and a doubled board is the presentation's doubling (platform/display.h).
    playerSettings.scale = playerSettings.doubleSize ? 2 : 1;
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
    // The file's name is the player's in the file system's own characters (UTF-8 on Linux).
    std::snprintf(path, PLAYER_PATH_SIZE, "%s%s", diskName(name).c_str(), PROFILE_SUFFIX);
    if (!isPlainFileName(path)) {
        path[0] = 0;
        return false;
    }
    return true;
}

bool sameNameIgnoringCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char x = *a >= 'A' && *a <= 'Z' ? static_cast<char>(*a - 'A' + 'a') : *a;
        char y = *b >= 'A' && *b <= 'Z' ? static_cast<char>(*b - 'A' + 'a') : *b;
        if (x != y) return false;
        if (!x) return true;
    }
}

bool hasGameSuffix(const char* fileName, const char* suffix) {
    std::size_t length = std::strlen(fileName), ending = std::strlen(suffix);
    if (length <= ending) return false; // ".ply" alone names no player
    const char* tail = fileName + length - ending;
    if (fileNamesIgnoreCase()) return sameNameIgnoringCase(tail, suffix);
    return std::strcmp(tail, suffix) == 0;
}

bool isGameFileName(std::string_view path) {
    static const char* const suffixes[] = {".ply", ".rec", ".mov", ".cap"};
    std::string lower(path);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (std::string_view tail : suffixes)
        if (lower.size() >= tail.size() && lower.compare(lower.size() - tail.size(), tail.size(),
                                                         tail.data(), tail.size()) == 0)
            return true;
    std::size_t slash = lower.find_last_of("/\\");
    std::string name = slash == std::string::npos ? lower : lower.substr(slash + 1);
    return isLeftoverTemporaryName(name.c_str(), suffixes, 4) ||
           name.find(".ply.damaged-") != std::string::npos;
}

const char* playerNameProblem(const char* name) {
    if (!name || !name[0]) return "Enter Name Above to Play Game";
    if (std::strlen(name) >= PLAYER_NAME_SIZE) return "Names can't be longer than 19 letters";
    for (const char* p = name; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7F) return "Names can't hold control characters";
        if (std::strchr("/\\:*?\"<>|", c)) return "Names can't use / \\ : * ? \" < > |";
    }
    // A dot at the end would meet the one of ".ply".
    if (name[0] == '.' || name[std::strlen(name) - 1] == '.' || std::strstr(name, ".."))
        return "Names can't start or end with a dot, or hold two dots in a row";
    if (!playerNameUsable(name)) return "That name is kept for a device - please pick another";
    return nullptr;
}

bool existingProfilePath(const char* name, char path[PLAYER_PATH_SIZE]) {
    if (!profilePath(name, path)) return false;
    if (somethingAt(path)) return true;
    // Earlier versions named the file with the Latin-1 bytes themselves: such a profile plays on.
    char older[PLAYER_PATH_SIZE];
    std::snprintf(older, sizeof older, "%s%s", name, PROFILE_SUFFIX);
    if (std::strcmp(older, path) != 0 && plainFileSize(older) >= 0) {
        std::memcpy(path, older, sizeof older);
        return true;
    }
    // No file of exactly that name: look for one that differs in letter case only. Of several,
    // the first in byte order wins, so the same file is found every time.
    std::vector<std::string> names;
    listFolder(names);
    char found[PLAYER_PATH_SIZE] = {};
    for (const std::string& file : names) {
        if (!sameNameIgnoringCase(file.c_str(), path)) continue;
        if (file.size() < 4 || file.compare(file.size() - 4, 4, PROFILE_SUFFIX) != 0) continue;
        if (plainFileSize(file.c_str()) < 0) continue;
        if (file.size() >= sizeof found) continue;
        if (!found[0] || std::strcmp(file.c_str(), found) < 0)
            std::memcpy(found, file.c_str(), file.size() + 1);
    }
    if (found[0]) std::memcpy(path, found, PLAYER_PATH_SIZE);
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
    lastPlayerUnwritten = !writeFileBlocks(LAST_PLAYER_FILE_NAME, &block, 1);
    return !lastPlayerUnwritten;
}

void loadPlayer() {
    // A missing, short or unterminated last-player file leaves the name the dialog set, and so
    // does one the dialog's name could not replace (a folder the game may not write to).
    char name[PLAYER_NAME_SIZE];
    if (!lastPlayerUnwritten && readLastPlayerFile(name))
        std::memcpy(playerName, name, sizeof playerName);

    profileLoad = ProfileLoad{};
    char path[PLAYER_PATH_SIZE];
    if (existingProfilePath(playerName, path)) {
        std::memcpy(profileLoad.path, path, sizeof profileLoad.path);
        profileLoad.state = readProfile(path, profileLoad.problem);
    }
    if (profileLoad.state == ProfileState::Damaged && !keepDamagedProfile(path))
        profileLoad.state = ProfileState::Unreadable;
    if (profileLoad.state != ProfileState::Loaded) resetPlayer();
    settleLoadedSettings();
}

void settleLoadedSettings() {
    // The board is drawn this far down the window: keep it to where a desktop could show it.
    std::int32_t& top = playerSettings.boardTop;
    if (top > BOARD_TOP_LIMIT) top = BOARD_TOP_LIMIT;
    if (top < -BOARD_TOP_LIMIT) top = -BOARD_TOP_LIMIT;
    if (playerSettings.modeSelector == 4) playerSettings.modeSelector = 0;
    playerSettings.scale = playerSettings.doubleSize ? 2 : 1;
    // What the next save writes: with scale 2 a non-zero boardTop halves at every load.
    if (playerSettings.boardTop) playerSettings.boardTop /= playerSettings.scale;
    // A doubled board is the single one shown doubled (platform/display.h), never drawn twice
    // the size: the shell sets the presentation scale from doubleSize.
    boardScale = 1;
}

bool savePlayer(const char* path) {
    char ownPath[PLAYER_PATH_SIZE];
    if (!path || !path[0]) {
        // A file we could not read is someone's: it is never saved over.
        if (profileLoad.state == ProfileState::Unreadable) {
            lastWriteProblem = FileProblem::None;
            return false;
        }
        if (!existingProfilePath(playerName, ownPath)) {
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
    boardScale = 1;
    playerSettings.modeSelector = 0;
    playerSettings.reserved52 = 1;
    playerSettings.reserved72 = 1;
    playerSettings.firstHelpCommand = COMMAND_HELP_FIRST;
    playerSettings.lastHelpCommand = COMMAND_HELP_LAST;
    newPuzzleState();
}
