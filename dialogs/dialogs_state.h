// The information dialogs' process-wide values together, for a fresh start in one call.
#pragma once

// As when the process started: the clue cursor at the table's start, the help viewer on its
// first topic, the face strip's click sound still to come and its sequence not built.
void resetDialogsState();
