// Registers every resource compiled into the game with the platform; call once at start.
#pragma once

void registerGameResources();
