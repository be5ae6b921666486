// The commentary dialog of a recording: five lines typed by the player become one movie page.
#include "movie/commentary_dialog.h"

#include <string>

#include "engine/state.h"
#include "movie/recorder.h"
#include "platform/dialog.h"
#include "platform/placement.h"
#include "platform/window.h"

void (*openCommentaryDialog)() = runCommentaryDialog;

namespace {

int commentaryProc(WindowId dialog, const Message& message) {
    if (message.kind == MessageKind::InitDialog) {
        centreInWorkArea(dialog);
        return 1; // the top field takes the focus
    }
    if (message.kind != MessageKind::Command) return 0;
    if (message.id == COMMAND_OK) {
        std::string lines[COMMENTARY_LINES];
        for (int i = 0; i < COMMENTARY_LINES; ++i) {
            char text[COMMENTARY_LINE_MAX + 1];
            readControlText(dialog, CAPTURE_FIRST_FIELD + i, text, sizeof text);
            lines[i] = text;
        }
        recordCommentary(lines);
        endDialog(dialog, COMMAND_OK);
        return 1;
    }
    if (message.id == COMMAND_CANCEL) {
        endDialog(dialog, COMMAND_CANCEL);
        return 1;
    }
    return 0;
}

} // namespace

void runCommentaryDialog() {
    runDialog(IDD_CAPTURE, mainWindow, commentaryProc);
}
