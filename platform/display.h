// The presentation scale: how many screen pixels, each way, show one pixel of the game. The game
// and the shared platform code work in game pixels only; the backend multiplies on the way out
// (window bounds, the pixels it shows) and divides on the way in (the pointer, the work area), so
// a picture at scale 2 is the picture at scale 1 doubled, pixel for pixel, and a click lands on
// the game pixel under it.
#pragma once

// 1 at the start.
int presentScale();
// Values below 1 count as 1. The backend re-sizes and re-places every window for the new scale
// and shows them again; the work area and the pointer are in the new game pixels from then on.
void setPresentScale(int scale);
// The display's dots per inch as the system reports it (96 where it says nothing).
int displayDotsPerInch();
// From how many dots per inch the system's users expect a program shown doubled: 192 on Windows,
// whose players set their scaling in steps and expect it at 200 %, 144 elsewhere.
int doublingDotsPerInch();
// False where the platform chooses the scale itself (the page in a browser fits it to the
// browser's window): the game then leaves it alone and offers no choice of size.
bool gameChoosesPresentScale();
