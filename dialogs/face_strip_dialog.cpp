// The procedure the face-strip dialogs share.
#include "dialogs/face_strip_dialog.h"

#include "platform/clock.h"
#include "platform/dialog.h"

namespace {
// Logo, the dialog's own banner and the strip all go onto the one surface beginPaint hands out, so
// they must lie between it and endPaint. The first pass through here also arms the animation
// timer.
void paintFaceStripDialog(FaceStripDialog& d, WindowId window) {
    Surface& client = beginPaint(window);
    drawFaceBanner(d.strip, client, FACE_LOGO_SOURCE, FACE_LOGO_AT);
    drawFaceBanner(d.strip, client, d.bannerSource, d.bannerAt);
    paintFaceStrip(d.strip, window, client);
    endPaint(window);
}
} // namespace

// Returns 1 for a message answered here and 0 to leave it to the dialog's default handling. Cancel
// is tested before the command hook, so the hook never sees it, and the strip is closed while its
// window still exists. Either hook may be null.
int faceStripDialogProc(FaceStripDialog& d, WindowId window, const Message& message) {
    switch (message.kind) {
    case MessageKind::InitDialog:
        openFaceStrip(d.strip);
        sleepMs(100);
        if (d.open) d.open(window);
        return 1;
    case MessageKind::Paint:
        paintFaceStripDialog(d, window);
        return 1;
    case MessageKind::Timer:
        advanceFaceStrip(d.strip, window);
        return 1;
    case MessageKind::Command:
        if (message.id == COMMAND_CANCEL) {
            closeFaceStrip(d.strip);
            endDialog(window, 0);
        } else if (d.command) {
            d.command(window, message.id);
        }
        return 1;
    case MessageKind::ControlColour:
        return faceStripColourMessage(message) ? 1 : 0;
    default:
        return 0;
    }
}
