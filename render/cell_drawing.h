// Cell drawing: composes one cell off-screen and shows it on the back buffer and the window.
#pragma once

void drawCell(int position, int tile, int colour);
