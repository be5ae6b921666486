// Stand-ins until the help viewer, the reward dialog, the text loader and the face strip land.
#include "dialogs/face_strip.h"
#include "dialogs/help_dialog.h"
#include "dialogs/reward_dialog.h"
#include "dialogs/text_resource.h"

int loadTextResource(WindowId, int, const char*) { return 0; }
void openFaceStrip(FaceStrip& strip) { strip.firstPaint = true; }
void paintFaceStrip(FaceStrip& strip, WindowId, Surface&) { strip.firstPaint = false; }
void advanceFaceStrip(FaceStrip&, WindowId) {}
void closeFaceStrip(FaceStrip&) {}
void faceStripColours(ControlColours&) {}
