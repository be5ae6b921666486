// Stand-in until the clue dialog lands.
#include "engine/clue_dialog.h"

void runClueDialog() {}
