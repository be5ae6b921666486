// The animated face picture in the corner of the player, help and reward dialogs.
#pragma once

#include "platform/surface.h"
#include "platform/window.h"

struct FaceStrip {
    Surface faces; // IDB_FACES
    int step = 0;
    bool firstPaint = false;
};

// In the dialog's InitDialog: loads the picture and marks the first paint.
void openFaceStrip(FaceStrip& strip);
// In the dialog's Paint, after its banners: the first paint builds the sequence and arms timer 5.
void paintFaceStrip(FaceStrip& strip, WindowId dialog, Surface& client);
// In the dialog's Timer: the next step, drawn straight onto the dialog.
void advanceFaceStrip(FaceStrip& strip, WindowId dialog);
// When the dialog ends.
void closeFaceStrip(FaceStrip& strip);
// The grey of the three dialogs, for their ControlColour messages.
void faceStripColours(ControlColours& colours);
