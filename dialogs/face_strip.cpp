// The face strip: the animated picture in the corner of the player, help and reward dialogs.
#include "dialogs/face_strip.h"

#include "platform/bmp.h"
#include "platform/dialog.h"
#include "platform/resources.h"
#include "platform/sound.h"

// Plays a looping picture animation in a dialog by copying frames out of one bitmap. Opening a
// strip loads the bitmap, the first paint builds the shared step table and starts the timer, and
// each advance draws the next step and may set a new interval. The table and the pending click
// sound are shared by all strips, while the bitmap and current step belong to each strip.
FaceSequenceTable FaceSequence;
bool faceClickSoundPending = true;

namespace {

constexpr int FRAME_PITCH = 88;
constexpr int FRAME_COLUMNS = 6;
constexpr int FIRST_EMBLEM_FRAME = 12;
constexpr int LAST_FRAME = 23;
constexpr int SPIN_PASSES = 9;
constexpr int TIMER_FLOOR = 30; // shorter steps keep the interval set last

void addStep(int frame, int duration) {
    // Steps beyond the table's room are dropped, so the count stays a valid bound.
    if (FaceSequence.count >= FACE_SEQUENCE_ROOM) return;
    FaceSequence.steps[FaceSequence.count++] = {frame, duration};
}

void drawStep(FaceStrip& strip, WindowId dialog, Surface& client, bool armTimer) {
    if (FaceSequence.count <= 0) return;
    if (strip.step < 0 || strip.step >= FaceSequence.count) strip.step = 0;
    const FaceStep& s = FaceSequence.steps[strip.step];
    Point from = faceFrameOrigin(s.frame);
    blit(client, FACE_X, FACE_Y, FACE_SIZE, FACE_SIZE, strip.faces, from.x, from.y, RasterOp::Copy);
    // Repaints pass armTimer false, so redrawing a step does not restart its wait.
    if (armTimer && s.duration >= TIMER_FLOOR)
        setTimer(dialog, FACE_TIMER, static_cast<std::uint32_t>(s.duration));
    // The duration doubles as the sound cue: 2500, 30, 200 and 100 are multiples of 10, so the
    // first click falls on the spin's second step, at 99.
    if (s.duration % 10 != 0) {
        if (faceClickSoundPending) playSoundResource("IDS_CLICK");
        faceClickSoundPending = false;
    }
}

} // namespace

void buildFaceSequence() {
    // A long look at the ring of letters, a flicker, the letters gathering into the monogram,
    // then the emblem spinning up, and a rest on its last frame.
    addStep(0, 2500);
    for (int i = 0; i < 20; ++i)
        addStep(i % 2, 30);
    for (int f = 1; f <= 11; ++f)
        addStep(f, 200);
    int duration = 100;
    for (int pass = 0; pass < SPIN_PASSES; ++pass)
        for (int f = FIRST_EMBLEM_FRAME; f <= LAST_FRAME; ++f) {
            addStep(f, duration);
            // Falls by one per step, not per pass: 100 on the first step, 88 when the second pass
            // starts, and 10 from the 91st of the 108 steps on.
            if (duration > 10) --duration;
        }
    addStep(LAST_FRAME, 6000);
}

Point faceFrameOrigin(int frame) {
    if (frame < 0 || frame > LAST_FRAME) frame = 0;
    // Frames lie six to a row behind a one-pixel margin: frame 8 is column 2, row 1, at (177, 89).
    return {1 + FRAME_PITCH * (frame % FRAME_COLUMNS), 1 + FRAME_PITCH * (frame / FRAME_COLUMNS)};
}

void openFaceStrip(FaceStrip& strip) {
    strip.faces = Surface{};
    ResourceData bitmap = findResource("BITMAP", "IDB_FACES");
    if (bitmap.data && readBmp(bitmap.data, bitmap.size, strip.faces)) releaseResource(bitmap);
    strip.step = 0;
    strip.firstPaint = true;
}

void paintFaceStrip(FaceStrip& strip, WindowId dialog, Surface& client) {
    if (!strip.firstPaint) {
        drawStep(strip, dialog, client, false);
        return;
    }
    // addStep appends, so without this a second opening would add to the old sequence.
    FaceSequence.count = 0;
    strip.step = 0;
    buildFaceSequence();
    drawStep(strip, dialog, client, true);
    strip.firstPaint = false;
}

void advanceFaceStrip(FaceStrip& strip, WindowId dialog) {
    // A tick before the first paint has nothing to show yet.
    if (strip.firstPaint || FaceSequence.count <= 0) return;
    strip.step += 1;
    // After the long rest on the last frame the whole sequence starts over.
    if (strip.step >= FaceSequence.count) strip.step = 0;
    drawStep(strip, dialog, windowSurface(dialog), true);
}

void closeFaceStrip(FaceStrip& strip) {
    strip.faces = Surface{};
    strip.firstPaint = false;
}

void faceStripColours(ControlColours& colours) {
    colours.textBackground = FACE_TEXT_BACKGROUND;
    colours.brush = FACE_BRUSH;
}

bool faceStripColourMessage(const Message& message) {
    // False leaves the colours untouched for the caller to handle.
    if (message.kind != MessageKind::ControlColour || !message.colours) return false;
    if (!controlOnDialogFace(static_cast<ControlKind>(message.code))) return false;
    faceStripColours(*message.colours);
    return true;
}

void drawFaceBanner(const FaceStrip& strip, Surface& client, Rect source, Point at) {
    // The source's right and bottom edges are exclusive, and it is copied unscaled.
    blit(client, at.x, at.y, source.right - source.left, source.bottom - source.top, strip.faces,
         source.left, source.top, RasterOp::Copy);
}
