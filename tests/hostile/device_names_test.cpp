// Every name Windows keeps for a device is refused as a player's name, on every build, so a
// profile that could never be saved there (the player would only be told so at the close) is
// never started; names that merely look like one play on.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "players/player_files.h"

TEST(DeviceNames, WindowsDeviceNamesAreRefusedAndNearMissesPlay) {
    struct Case {
        std::string name; // as typed: the game's Latin-1
        bool refused;
    };
    const Case cases[] = {
        {"CONIN$", true}, {"conout$", true},  {"CONOUT$ ", true},  {"COM0", true},
        {"lpt0", true},   {"COM\xb9", true},  {"LPT\xb2", true},   {"com\xb3", true},
        {"CON", true},    {"LPT9", true},     {"CONIN", false},    {"CONOUT", false},
        {"COM10", false}, {"LPT\xb4", false}, {"COM\xb9x", false}, {"CONIN$x", false},
        {"Tess", false},  {"COMET", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        const char* problem = playerNameProblem(c.name.c_str());
        if (c.refused) {
            ASSERT_NE(problem, nullptr);
            EXPECT_STREQ(problem, "That name is kept for a device - please pick another");
        } else {
            EXPECT_EQ(problem, nullptr) << problem;
        }
        // The file names themselves, as the disk spells them.
        EXPECT_EQ(isPlainFileName((diskName(c.name) + ".ply").c_str()), !c.refused);
        EXPECT_EQ(isPlainFileName(c.name.c_str()), !c.refused);
    }
}
