// Stand-ins until solving and progression land: the calls stay in place.
#include "engine/solving.h"

void checkSolved() {}
void finalExamTick() {}
