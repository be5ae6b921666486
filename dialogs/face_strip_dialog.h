// The procedure of a dialog that the face strip paints: the help viewer and the reward dialog.
// Such a dialog shows the maker's logo, a banner of its own and the animated strip on the grey
// of the strip's colour rule; what is its own besides is its opening and its commands.
#pragma once

#include "dialogs/face_strip.h"

struct FaceStripDialog {
    Rect bannerSource; // the dialog's banner in IDB_FACES
    Point bannerAt;    // and where it goes in the client area
    // At InitDialog, once the strip is open and after the pause of 100 ms.
    void (*open)(WindowId dialog);
    // Every command but COMMAND_CANCEL, which closes the strip and ends the dialog with 0.
    void (*command)(WindowId dialog, int id);
    FaceStrip strip;
};

// The dialog's whole procedure: a dialog's own WindowProc hands every message to it.
int faceStripDialogProc(FaceStripDialog& dialog, WindowId window, const Message& message);
