// The clue dialog: a puzzle's intro and its hints as they are earned, or its commentary after a
// solve.
#include "dialogs/clue_dialog.h"

#include <cstring>

#include "engine/puzzles.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "platform/dialog.h"
#include "render/board.h"

int clueTextCursor = 0;

namespace {

int cluesShown = 0;
int cluesAllowed = 0;

// The table's "END".
int lastLine() {
    return PUZZLE_TEXT_LINES - 1;
}

// Keys, "H-", "C" and "END" are all this short; every line meant to be read is longer.
bool endsGroup(int line) {
    return std::strlen(PuzzleTextTable[line]) <= 3;
}

// Adds the lines after the cursor up to the next short line, and leaves the cursor there.
// The table ends in "END", so the cursor never runs past its last line.
void showGroup(WindowId dialog) {
    while (clueTextCursor < lastLine()) {
        ++clueTextCursor;
        if (endsGroup(clueTextCursor)) return;
        listAdd(dialog, CLUE_LIST, PuzzleTextTable[clueTextCursor]);
    }
}

void startCongratulation(WindowId dialog) {
    setWindowText(dialog, "Congratulations");
    if (clueTextCursor < 0 || clueTextCursor > lastLine()) clueTextCursor = 0;
    // On to the block's "C", the one line of a single character.
    while (clueTextCursor < lastLine() && std::strlen(PuzzleTextTable[clueTextCursor]) != 1)
        ++clueTextCursor;
    showGroup(dialog);
    enableControl(dialog, CLUE_NEXT_BUTTON, false);
}

void startIntro(WindowId dialog) {
    int title = puzzleState.textIndex;
    clueTextCursor = title >= 0 && title <= lastLine() ? title : 0;
    setWindowText(dialog, PuzzleTextTable[clueTextCursor]);
    listAdd(dialog, CLUE_LIST, "");
    showGroup(dialog);
}

void showNextClue(WindowId dialog) {
    if (cluesShown >= cluesAllowed) {
        messageBox(dialog, CLUE_EARLY_TEXT, CLUE_EARLY_CAPTION, BOX_TOPMOST);
        return;
    }
    listReset(dialog, CLUE_LIST);
    listAdd(dialog, CLUE_LIST, "");
    if (std::strcmp(PuzzleTextTable[clueTextCursor], "H-") == 0) {
        showGroup(dialog);
        cluesShown += 1;
        return;
    }
    listAdd(dialog, CLUE_LIST, "No More Clues");
    listAdd(dialog, CLUE_LIST, "");
    listAdd(dialog, CLUE_LIST, "You're on your own");
    enableControl(dialog, CLUE_NEXT_BUTTON, false);
}

void closeClueDialog(WindowId dialog, int id) {
    if (isFinalExam(puzzleState.puzzleIndex) && puzzleState.justSolved == 0) {
        killTimer(mainWindow, FINAL_EXAM_TIMER);
        setTimer(mainWindow, FINAL_EXAM_TIMER, FINAL_EXAM_GRACE_MS);
    }
    endDialog(dialog, id);
}

int clueDialogProc(WindowId dialog, const Message& m) {
    switch (m.kind) {
    case MessageKind::InitDialog:
        cluesShown = 0;
        cluesAllowed = puzzleState.clickCount / CLICKS_PER_CLUE;
        if (puzzleState.justSolved == 1)
            startCongratulation(dialog);
        else
            startIntro(dialog);
        centreOverBoardPoint(dialog, 200, 200);
        return 1;
    case MessageKind::Command:
        if (m.id == CLUE_NEXT_BUTTON && m.code == NOTIFY_CLICKED) {
            showNextClue(dialog);
            return 1;
        }
        if (m.id == COMMAND_OK || m.id == COMMAND_CANCEL) {
            closeClueDialog(dialog, m.id);
            return 1;
        }
        return 0;
    default:
        return 0;
    }
}

} // namespace

void runClueDialog() {
    runDialog("IDD_PUZZLE", mainWindow, clueDialogProc);
}
