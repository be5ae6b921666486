// The animated face picture in the corner of the player, help and reward dialogs, and the grey
// those dialogs share with the picture's background.
//
// Each dialog owns a FaceStrip; the steps of the animation are one table for the whole program,
// rebuilt by every dialog's first paint. Only one of these dialogs is open at a time.
#pragma once

#include "platform/surface.h"
#include "platform/window.h"

constexpr int FACE_TIMER = 5;
constexpr int FACE_SEQUENCE_ROOM = 400;
constexpr int FACE_SEQUENCE_STEPS = 141; // what every build makes
constexpr int FACE_SIZE = 87;
constexpr int FACE_X = 7; // where the frame goes in the dialog's client area
constexpr int FACE_Y = 2;
// The maker's logo, which every strip dialog copies to (100, 15).
constexpr Rect FACE_LOGO_SOURCE = {108, 367, 108 + 327, 367 + 66};
constexpr Point FACE_LOGO_AT = {100, 15};
// The background of IDB_FACES, and the stock light grey brush one step lighter.
constexpr Colour FACE_TEXT_BACKGROUND = rgb(191, 191, 191);
constexpr Colour FACE_BRUSH = rgb(192, 192, 192);

struct FaceStep {
    int frame;    // 0..23
    int duration; // milliseconds
};

struct FaceSequenceTable {
    FaceStep steps[FACE_SEQUENCE_ROOM];
    int count;
};
extern FaceSequenceTable FaceSequence;

// Set until the first strip draws a step whose duration is not a multiple of 10; that draw
// plays the one click sound of the program run.
extern bool faceClickSoundPending;

struct FaceStrip {
    Surface faces; // IDB_FACES; empty when the bitmap could not be read
    int step = 0;
    bool firstPaint = false;
};

// Appends the 141 steps to FaceSequence (the first paint empties it first).
void buildFaceSequence();
// Where frame f (0..23) lies in IDB_FACES.
Point faceFrameOrigin(int frame);

// In the dialog's InitDialog: loads the picture and marks the first paint.
void openFaceStrip(FaceStrip& strip);
// In the dialog's Paint, after its banners: the first paint builds the sequence, starts at step
// 0 and arms timer 5; a later paint redraws the current frame and leaves the timer alone.
void paintFaceStrip(FaceStrip& strip, WindowId dialog, Surface& client);
// In the dialog's Timer: the next step (wrapping to the first), drawn straight onto the dialog.
void advanceFaceStrip(FaceStrip& strip, WindowId dialog);
// When the dialog ends. The timer dies with the dialog window.
void closeFaceStrip(FaceStrip& strip);
// The grey of the three dialogs, for their ControlColour messages about the dialog itself, its
// buttons and its static texts. List boxes and edit fields keep the system colours, so a
// dialog leaves those messages alone.
void faceStripColours(ControlColours& colours);
// The same rule applied to a ControlColour message: true when it was one the grey is for.
bool faceStripColourMessage(const Message& message);
// Copies a banner of IDB_FACES to the client area.
void drawFaceBanner(const FaceStrip& strip, Surface& client, Rect source, Point at);
