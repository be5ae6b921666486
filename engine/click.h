// Every mouse click on the board goes through handleClick; clickState.leftButton is set by the
// caller.
#pragma once

void handleClick(int x, int y);
