// The two board animations: kind 2 shakes the board, kind 5 zooms a face over it.
#pragma once

void playEffect(int kind, int first, int second, int third);
