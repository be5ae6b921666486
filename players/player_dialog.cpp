// The player selection dialog: choosing, typing or deleting a player before the game starts.
#include "players/player_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/face_strip.h"
#include "dialogs/text_resource.h"
#include "engine/game_ids.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/log.h"
#include "platform/placement.h"
#include "players/file_write.h"
#include "players/player_files.h"

char chosenName[CHOSEN_NAME_SIZE];
char playerList[PLAYER_LIST_ROOM][CHOSEN_NAME_SIZE];

namespace {

constexpr int TYPED_NAME_CAPACITY = PLAYER_NAME_SIZE; // 19 characters
constexpr int BUTTON_TEXT_SIZE = 256;

FaceStrip playerFaces;

struct PlyFile {
    std::string name;
    long long size;
};

// The plain files named *.ply in the working directory, in name order so the list reads the
// same at every start. Links, folders and the rest are neither listed nor deleted. False when
// the listing broke off; what was found until then is kept.
bool listPlyFiles(std::vector<PlyFile>& files) {
    std::vector<std::string> names;
    int error = listFolder(names);
    if (error) logError("FindNextFile Err = %d", error);
    for (const std::string& name : names) {
        if (!hasGameSuffix(name.c_str(), PROFILE_SUFFIX)) continue;
        long long size = plainFileSize(name.c_str());
        if (size < 0) continue;
        files.push_back({name, size});
    }
    std::sort(files.begin(), files.end(),
              [](const PlyFile& a, const PlyFile& b) { return a.name < b.name; });
    return error == 0;
}

// A profile of another size is not one we could have written: it goes, and the player of that
// name starts afresh. Only a plain file goes (looked at again just before); a link stays.
void deleteStrayProfile(const PlyFile& file) {
    removePlainFile(file.name.c_str());
}

// Lists one profile in the name box. Names that cannot become playerName (too long, or not a
// name the game can open as a profile) are left out: picking one could only start a stranger.
int listProfile(WindowId dialog, const PlyFile& file, int count) {
    std::string stem;
    // A file name with characters the game's text cannot hold names nobody who could play.
    if (!gameName(file.name.substr(0, file.name.size() - std::strlen(PROFILE_SUFFIX)), stem))
        return count;
    if (count >= PLAYER_LIST_ROOM || !playerNameUsable(stem.c_str())) return count;
    int position = listAdd(dialog, PLAYER_NAME_BOX, stem);
    if (position < 0 || position >= PLAYER_LIST_ROOM) return count;
    std::snprintf(playerList[position], CHOSEN_NAME_SIZE, "%s", stem.c_str());
    if (sameNameIgnoringCase(stem.c_str(), chosenName))
        listSelect(dialog, PLAYER_NAME_BOX, position);
    return count + 1;
}

// The button shows the name as typed: an ampersand would otherwise underline the next letter.
void setButtonText(WindowId dialog, const char* format) {
    std::string name;
    for (const char* p = chosenName; *p; ++p) {
        name += *p;
        if (*p == '&') name += '&';
    }
    char text[BUTTON_TEXT_SIZE];
    std::snprintf(text, sizeof text, format, name.c_str());
    setControlText(dialog, PLAYER_ENTER_BUTTON, text);
}

// The button enters with chosenName, or says why that name can't be a player's.
void offerChosenName(WindowId dialog, const char* format) {
    const char* problem = playerNameProblem(chosenName);
    if (problem) {
        setControlText(dialog, PLAYER_ENTER_BUTTON, problem);
        enableControl(dialog, PLAYER_ENTER_BUTTON, false);
        return;
    }
    setButtonText(dialog, format);
    enableControl(dialog, PLAYER_ENTER_BUTTON, true);
}

void initPlayerDialog(WindowId dialog) {
    openFaceStrip(playerFaces);
    centreInWorkArea(dialog);
    char caption[BUTTON_TEXT_SIZE];
    std::snprintf(caption, sizeof caption, "%s - %s by Tilwright", GAME_TITLE, GAME_VERSION);
    sleepMs(100);
    setWindowText(dialog, caption);
    loadTextResource(dialog, PLAYER_WELCOME_LIST, "IDJ_WELCOME");

    listReset(dialog, PLAYER_NAME_BOX);
    chosenName[0] = 0;
    readLastPlayer();
    bool lastPlayerKnown = playerName[0] != 0;
    if (lastPlayerKnown) std::snprintf(chosenName, sizeof chosenName, "%s", playerName);

    // Without a last player nothing is listed, but stray files go all the same, in the game's
    // own folder; elsewhere they are someone's (a 3-D scan is a .ply too) and stay. A listing that
    // breaks off keeps what it found; the button then follows that as it would have anyway.
    std::vector<PlyFile> files;
    listPlyFiles(files);
    int count = 0;
    for (const PlyFile& file : files) {
        if (file.size != PLAYER_PROFILE_BYTES) {
            if (folderIsTheGames) deleteStrayProfile(file);
        } else if (lastPlayerKnown)
            count = listProfile(dialog, file, count);
    }

    if (count == 0) {
        setControlText(dialog, PLAYER_ENTER_BUTTON, PLAYER_NEW_TEXT);
        enableControl(dialog, PLAYER_ENTER_BUTTON, false);
    } else {
        offerChosenName(dialog, PLAYER_BACK_FORMAT);
    }
}

void nameTyped(WindowId dialog) {
    readDialogText(dialog, PLAYER_NAME_BOX, chosenName, TYPED_NAME_CAPACITY);
    if (chosenName[0])
        offerChosenName(dialog, PLAYER_TYPED_FORMAT);
    else {
        setControlText(dialog, PLAYER_ENTER_BUTTON, PLAYER_EMPTY_TEXT);
        enableControl(dialog, PLAYER_ENTER_BUTTON, false);
    }
}

void namePicked(WindowId dialog) {
    int position = listSelection(dialog, PLAYER_NAME_BOX);
    if (position < 0 || position >= PLAYER_LIST_ROOM) return;
    std::snprintf(chosenName, sizeof chosenName, "%s", playerList[position]);
    offerChosenName(dialog, PLAYER_BACK_FORMAT);
}

void enterGame(WindowId dialog) {
    // The button is disabled for such a name; Enter on a disabled button does nothing either,
    // but a name that can't be a file is never written whatever asks for it.
    if (playerNameProblem(chosenName)) return;
    writeLastPlayer(chosenName);
    endDialog(dialog, 1);
    closeFaceStrip(playerFaces);
}

void paintPlayerDialog(WindowId dialog) {
    Surface& client = beginPaint(dialog);
    drawFaceBanner(playerFaces, client, FACE_LOGO_SOURCE, FACE_LOGO_AT);
    paintFaceStrip(playerFaces, dialog, client);
    endPaint(dialog);
}

int playerDialogProc(WindowId dialog, const Message& m) {
    switch (m.kind) {
    case MessageKind::InitDialog:
        initPlayerDialog(dialog);
        return 1;
    case MessageKind::Paint:
        paintPlayerDialog(dialog);
        return 1;
    case MessageKind::Timer:
        advanceFaceStrip(playerFaces, dialog);
        return 1;
    case MessageKind::ControlColour:
        return faceStripColourMessage(m) ? 1 : 0;
    case MessageKind::Command:
        if (m.id == PLAYER_NAME_BOX && m.code == NOTIFY_EDIT_CHANGED) {
            nameTyped(dialog);
            return 1;
        }
        if (m.id == PLAYER_NAME_BOX && m.code == NOTIFY_CHARACTER_REFUSED) {
            setControlText(dialog, PLAYER_ENTER_BUTTON, PLAYER_CHARACTER_REFUSED_TEXT);
            enableControl(dialog, PLAYER_ENTER_BUTTON, false);
            return 1;
        }
        if (m.id == PLAYER_NAME_BOX && m.code == NOTIFY_SELECTION_CHANGED) {
            namePicked(dialog);
            return 1;
        }
        if (m.id == PLAYER_ENTER_BUTTON) {
            enterGame(dialog);
            return 1;
        }
        if (m.id == COMMAND_CANCEL) {
            closeFaceStrip(playerFaces);
            endDialog(dialog, 0);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

} // namespace

int readDialogText(WindowId dialog, int id, char* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    int length = readControlText(dialog, id, buffer, capacity);
    if (length < 0 || length >= capacity) length = 0;
    buffer[length] = 0;
    int skip = 0;
    while (buffer[skip] == ' ' || buffer[skip] == '\t')
        ++skip;
    // Blanks at the end go too: "Bob  " would make a file that lists just like Bob's.
    int end = length;
    while (end > skip && (buffer[end - 1] == ' ' || buffer[end - 1] == '\t'))
        --end;
    buffer[end] = 0;
    std::memmove(buffer, buffer + skip, static_cast<std::size_t>(end - skip + 1));
    return end - skip;
}

int runPlayerDialog() {
    return runDialog("IDD_PLAYER", 0, playerDialogProc) == 1 ? 1 : 0;
}
