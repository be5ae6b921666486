// Windows pages a program's resources out by itself when memory runs short; the game asks for
// nothing.
#include "platform/resources.h"

void releaseResourcePages(const ResourceData&) {}
