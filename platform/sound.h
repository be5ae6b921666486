// Sounds: a WAVE resource plays asynchronously; a new sound cuts off the one playing.
#pragma once

#include <string_view>

void playSoundResource(std::string_view name);
