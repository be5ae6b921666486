// The script language of quorb-script: one command a line, '#' starts a comment, a word in double
// quotes may hold blanks and '#' (\" and \\ inside stand for " and \). Parsing knows nothing of
// the game, so it can be tested and fuzzed on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class ScriptCommandKind {
    Blank, // nothing but spaces or a comment
    // the engine on its own, before any launch
    NewPlayer,
    Puzzle,
    Click,
    Tick,
    // both before and after a launch
    Dump,
    Pixel,
    Screenshot,
    Wait,
    // the real program
    ScreenshotWindow,
    Launch,
    ExpectDialog,
    Press,
    Type,
    Key,
    Char,
    Mouse,
    Menu,
    DumpDialog,
    DialogScreenshot,
    DumpMenu,
    Close,
    Pointer,
};

// Where a line is read: before the program is launched, the engine alone; after, inside it.
enum class ScriptMode { Engine, Launched };

// The virtual desktop a launch starts on; what is not given keeps the backend's standard.
struct LaunchSettings {
    bool hasTick = false;
    std::uint32_t tick = 0;
    bool hasTime = false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool hasWorkArea = false;
    int workAreaWidth = 0, workAreaHeight = 0;
    bool hasDepth = false;
    int depth = 0;
};

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Blank;
    std::uint32_t tick = 0; // new-player
    int puzzle = 0;         // puzzle
    bool left = true;       // click, mouse
    int x = 0;              // click, mouse, pointer, pixel
    int y = 0;              // click, mouse, pointer, pixel
    std::uint32_t ms = 0;   // wait
    std::string text;       // screenshot: the file; type: the text; expect-dialog: the name
    int id = 0;             // press, menu: the id; char: the code
    int key = 0;            // key: the platform's key code
    int modifiers = 0;      // key: shift, ctrl, alt bits
    LaunchSettings launch;  // launch
};

struct ParsedLine {
    bool ok = true;
    ScriptCommand command;
    std::string error; // what is wrong, when not ok
};

// The board at scale 1 is 396 x 396 client pixels.
constexpr int SCRIPT_BOARD_SIZE = 396;
// Points of pixel and mouse are checked against the main window when they run; this only keeps
// them sane.
constexpr int SCRIPT_POINT_MAX = 9999;
// The name expect-dialog takes for a message box.
constexpr std::string_view SCRIPT_MESSAGE_BOX = "message-box";
// The longest script line read, and the most characters of it an error line quotes.
constexpr std::size_t SCRIPT_LINE_MAX = 4096;
constexpr std::size_t QUOTED_MAX = 80;

// What the script gave, quoted for an error line: at most QUOTED_MAX characters, then "...";
// control characters as \xNN.
std::string quotedInput(std::string_view word);

ParsedLine parseScriptLine(std::string_view line, ScriptMode mode = ScriptMode::Engine);
