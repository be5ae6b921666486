// The help viewer: one topic of the Help menu at a time, paged by its buttons.
#include "dialogs/help_dialog.h"

#include <cstdio>
#include <string>

#include "dialogs/face_strip_dialog.h"
#include "dialogs/text_resource.h"
#include "engine/constants.h"
#include "engine/game_ids.h"
#include "engine/state.h"
#include "platform/dialog.h"
#include "platform/keys.h"
#include "platform/placement.h"
#include "platform/resources.h"
#include "platform/web_page.h"

int currentHelpTopic = COMMAND_HELP_FIRST;

namespace {
constexpr int HELP_LIST = 1002;
constexpr int HELP_WEB = 1004;
constexpr int HELP_PREVIOUS = 1005;
constexpr int HELP_NEXT = 1006;
constexpr Rect HELP_BANNER_SOURCE = {104, 505, 104 + 400, 505 + 40};
constexpr Point HELP_BANNER_AT = {16, 107};

void showTopicText(WindowId dialog) {
    char name[32];
    std::snprintf(name, sizeof name, "IDJ_HELP_%d", currentHelpTopic - COMMAND_HELP_FIRST + 1);
    // A missing or empty page leaves the list as it was; a page that is there replaces the
    // one shown, since the loader adds its lines after whatever the list holds.
    ResourceData page = findResource("MYFILE", name);
    if (!page.data || page.size == 0) return;
    listReset(dialog, HELP_LIST);
    loadTextResource(dialog, HELP_LIST, name);
}

void openHelpDialog(WindowId dialog) {
    char caption[128];
    std::snprintf(caption, sizeof caption, "Help for %s - %s", GAME_TITLE, GAME_VERSION);
    setWindowText(dialog, caption);
    showTopicText(dialog);
    setControlText(dialog, HELP_NEXT, "Next Topic");
    enableControl(dialog, HELP_NEXT, currentHelpTopic != COMMAND_HELP_LAST);
    setControlText(dialog, HELP_PREVIOUS, "Previous Topic");
    enableControl(dialog, HELP_PREVIOUS, currentHelpTopic != COMMAND_HELP_FIRST);
    setControlText(dialog, HELP_WEB, std::string(VENDOR_HOST) + "/help");
    setControlText(dialog, COMMAND_CANCEL, "Return to Game");
    centreInWorkArea(dialog);
}

// The paging buttons need no range check: each is greyed at its end of the range.
void helpCommand(WindowId dialog, int id) {
    switch (id) {
    case HELP_NEXT:
        ++currentHelpTopic;
        showTopicText(dialog);
        enableControl(dialog, HELP_NEXT, currentHelpTopic != COMMAND_HELP_LAST);
        enableControl(dialog, HELP_PREVIOUS, true);
        break;
    case HELP_PREVIOUS:
        --currentHelpTopic;
        showTopicText(dialog);
        enableControl(dialog, HELP_PREVIOUS, currentHelpTopic != COMMAND_HELP_FIRST);
        enableControl(dialog, HELP_NEXT, true);
        break;
    case HELP_WEB:
        openWebPage((std::string(VENDOR_HOST) + "/help.htm").c_str());
        break;
    default:
        break;
    }
}

FaceStripDialog helpDialog{HELP_BANNER_SOURCE, HELP_BANNER_AT, openHelpDialog, helpCommand, {}};

// The keys that move through the text move through it whichever control has the focus; Left and
// Right move a line, as in a list of one column.
bool scrollHelpText(WindowId dialog, const Message& message) {
    if (message.modifiers & (MOD_CONTROL | MOD_ALT)) return false;
    int key = message.code;
    if (key == KEY_LEFT) key = KEY_UP;
    if (key == KEY_RIGHT) key = KEY_DOWN;
    switch (key) {
    case KEY_UP:
    case KEY_DOWN:
    case KEY_PAGE_UP:
    case KEY_PAGE_DOWN:
    case KEY_HOME:
    case KEY_END:
        return controlKey(dialog, HELP_LIST, key, 0);
    default:
        return false;
    }
}

int helpDialogProc(WindowId dialog, const Message& message) {
    if (message.kind == MessageKind::KeyDown && scrollHelpText(dialog, message)) return 1;
    return faceStripDialogProc(helpDialog, dialog, message);
}
} // namespace

void showHelpDialog(int command) {
    // Only the Help menu's three commands come here; anything else opens on the nearest topic
    // rather than paging past the ends.
    if (command < COMMAND_HELP_FIRST) command = COMMAND_HELP_FIRST;
    if (command > COMMAND_HELP_LAST) command = COMMAND_HELP_LAST;
    currentHelpTopic = command;
    runDialog("IDD_LAST", mainWindow, helpDialogProc);
}
