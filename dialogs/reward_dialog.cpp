// The reward dialog after the last puzzle: the claim text and its three coded strings.
#include "dialogs/reward_dialog.h"

#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/face_strip_dialog.h"
#include "engine/constants.h"
#include "engine/game_ids.h"
#include "engine/reward_codes.h"
#include "engine/state.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/keys.h"
#include "platform/web_page.h"

namespace {
constexpr int REWARD_LIST = 1002;
constexpr int REWARD_CONTESTS = 1005;
// The banner's rectangle runs 10 rows past the bitmap's foot; the copy stops at its edge and
// those rows keep the dialog's grey.
constexpr Rect REWARD_BANNER_SOURCE = {100, 557, 100 + 400, 557 + 50};
constexpr Point REWARD_BANNER_AT = {13, 110};

void addLine(WindowId dialog, const char* line) {
    listAdd(dialog, REWARD_LIST, line);
}

// The claim instructions and the three codes, made now: a new time and ticket every opening.
void fillRewardList(WindowId dialog) {
    RewardCodes codes;
    makeRewardCodes(systemTimeUtc(), codes);
    char line[300];
    std::snprintf(line, sizeof line, "If you are seeing this then you just solved %s.", GAME_TITLE);
    addLine(dialog, line);
    std::snprintf(line, sizeof line, "As your reward you will get %s.", rewardText);
    addLine(dialog, line);
    addLine(dialog, "To Claim your reward you need to follow these instructions carefully.");
    addLine(dialog, "");
    addLine(dialog, "Copy all 3 coded strings below onto a seperate piece of paper");
    addLine(dialog, "because you'll need to include all 3 coded strings in your email to -");
    std::snprintf(line, sizeof line, "-----    %s    -----", CONTEST_EMAIL);
    addLine(dialog, line);
    addLine(dialog, "");
    addLine(dialog, "Here are the 3 coded Strings");
    addLine(dialog, "");
    addLine(dialog, codes.timeCode);
    addLine(dialog, codes.ticketCode);
    addLine(dialog, codes.checkCode);
    addLine(dialog, "");
    addLine(dialog, "Click on contests below to see if the contest is still open.");
    addLine(dialog, "or just email the codes (the sooner the better).");
}

void openRewardDialog(WindowId dialog) {
    // Top left, away from the board's ending, rather than centred.
    moveWindow(dialog, 100, 100);
    showWindow(dialog, true);
    char caption[128];
    std::snprintf(caption, sizeof caption, "You've solved %s - %s", GAME_TITLE, GAME_VERSION);
    setWindowText(dialog, caption);
    fillRewardList(dialog);
    setControlText(dialog, REWARD_CONTESTS, std::string(VENDOR_HOST) + "/contests");
}

void rewardCommand(WindowId /*dialog*/, int id) {
    if (id == REWARD_CONTESTS) openWebPage((std::string(VENDOR_HOST) + "/contests.htm").c_str());
}

// Ctrl+C or Ctrl+Insert: the selected line, or every line when none is, to the clipboard, so the
// codes need not be copied out by hand.
bool copyRewardLines(WindowId dialog, const Message& message) {
    bool ctrlOnly = (message.modifiers & (MOD_CONTROL | MOD_ALT | MOD_SHIFT)) == MOD_CONTROL;
    if (!ctrlOnly || (message.code != 'C' && message.code != KEY_INSERT)) return false;
    std::vector<std::string> lines = listLines(dialog, REWARD_LIST);
    int selected = listSelection(dialog, REWARD_LIST);
    std::string text;
    if (selected >= 0 && selected < static_cast<int>(lines.size())) {
        text = lines[static_cast<std::size_t>(selected)];
    } else {
        for (const std::string& line : lines)
            text += line + "\n";
    }
    setClipboardText(text);
    return true;
}

FaceStripDialog rewardDialog{
    REWARD_BANNER_SOURCE, REWARD_BANNER_AT, openRewardDialog, rewardCommand, {}};

int rewardDialogProc(WindowId dialog, const Message& message) {
    if (message.kind == MessageKind::KeyDown && copyRewardLines(dialog, message)) return 1;
    return faceStripDialogProc(rewardDialog, dialog, message);
}
} // namespace

void showRewardDialog(std::string_view text) {
    setRewardText(std::string(text).c_str()); // cut to the buffer, never past it
    runDialog("IDD_REWARD", mainWindow, rewardDialogProc);
}
