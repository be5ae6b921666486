// Fills a list box with the lines of a "MYFILE" text resource: 1 on success, 0 on failure.
#pragma once

#include "platform/window.h"

int loadTextResource(WindowId dialog, int listBoxId, const char* name);
