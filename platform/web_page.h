// The maker's web pages, opened with the desktop's own handler.
#pragma once

// Hands the address (host and path, no scheme) to the desktop; whatever happens is not ours to
// show: a desktop that cannot open it shows nothing and the game goes on.
void openWebPage(const char* address);
