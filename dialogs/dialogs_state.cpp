// The information dialogs' values as a freshly started process has them.
#include "dialogs/dialogs_state.h"

#include "dialogs/clue_dialog.h"
#include "dialogs/face_strip.h"
#include "dialogs/help_dialog.h"

void resetDialogsState() {
    clueTextCursor = 0;
    currentHelpTopic = COMMAND_HELP_FIRST;
    faceClickSoundPending = true;
    FaceSequence = FaceSequenceTable{};
}
