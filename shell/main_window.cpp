// The main window: one life of it, its messages, its commands and its menus.
#include "shell/main_window.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/clue_dialog.h"
#include "dialogs/help_dialog.h"
#include "engine/board_window.h"
#include "engine/constants.h"
#include "engine/puzzles.h"
#include "engine/reward_random.h"
#include "engine/setup.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "engine/texts.h"
#include "movie/recorder.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/menu.h"
#include "platform/web_page.h"
#include "players/file_write.h"
#include "players/player_dialog.h"
#include "players/player_files.h"
#include "render/board.h"
#include "shell/shell_state.h"

DisplayMetrics displayMetrics;
int minimised = 0;
ShellDialogs shellDialogs{runPlayerDialog, runClueDialog, showHelpDialog};

namespace {
constexpr char MENU_NAME[] = "SUBMENU";
constexpr std::uint32_t IDLE_SLEEP_MS = 10;
// An idle game sleeps in the input wait; it looks round at least this often all the same.
constexpr std::uint32_t IDLE_WAIT_MAX_MS = 1000;
} // namespace

void resetShell() {
    displayMetrics = DisplayMetrics{};
    minimised = 0;
    ShellState = SHELL_QUIT;
    mainWindow = 0;
}

bool checkDisplay() {
    Rect area = screenWorkArea();
    displayMetrics.workAreaWidth = area.right - area.left;
    displayMetrics.workAreaHeight = area.bottom - area.top;
    displayMetrics.bitsPerPixel = colourDepth();
    return displayMetrics.bitsPerPixel >= MIN_DISPLAY_BITS;
}

void placeMainWindow(WindowId window) {
    Rect outer = windowRect(window);
    Rect area = workArea();
    int dx = std::max(0, (area.right - area.left) - (outer.right - outer.left));
    int dy = std::max(0, (area.bottom - area.top) - (outer.bottom - outer.top));
    moveWindow(window, area.left + dx / 4, area.top + dy / 2);
    showWindow(window, true);
}

namespace {
// The doubled board does not fit a small desktop; the player keeps the single size for good.
void fitScaleToScreen() {
    if (displayMetrics.workAreaWidth < DOUBLE_SIZE_MIN_WIDTH ||
        displayMetrics.workAreaHeight < DOUBLE_SIZE_MIN_HEIGHT) {
        playerSettings.doubleSize = 0;
    }
    playerSettings.scale = playerSettings.doubleSize ? 2 : 1;
    boardScale = 1;
}

// The size the player plays at: what the command line asks for, else the profile's choice, and a
// new player's is chosen for the screen. A small screen keeps the single size.
void choosePlayerScale() {
    // No window is shown between two window lives: the screen is measured at scale 1, where the
    // work area comes in whole screen pixels.
    showAtScale(1);
    checkDisplay();
    if (askedPresentScale)
        playerSettings.doubleSize = askedPresentScale == 2 ? 1 : 0;
    else if (profileLoad.state != ProfileState::Loaded)
        playerSettings.doubleSize = doubledByDefault() ? 1 : 0;
    fitScaleToScreen();
    showAtScale(playerSettings.doubleSize ? 2 : 1);
}

WindowId createMainWindow() {
    int width = 0, height = 0;
    setupBoardGeometry(width, height);
    playerSettings.boardWidth = width;
    playerSettings.boardHeight = height;
    boardTop = playerSettings.boardTop;
    char caption[64];
    std::snprintf(caption, sizeof caption, "%s (%s)", GAME_TITLE, GAME_VERSION);
    WindowId window = createWindow(GAME_TITLE, caption, width * boardScale, height * boardScale);
    attachMainWindow(window);
    Menu menu;
    loadMenu(MENU_NAME, menu);
    addPuzzleItems(menu);
    setWindowMenu(window, menu);
    return window;
}

// Paints the window now, as a window that has just been shown is painted before anything else.
void updateWindow(WindowId window) {
    if (!paintPending(window)) return;
    Message paint;
    paint.window = window;
    paint.kind = MessageKind::Paint;
    sendMessage(paint);
}

// A profile the game could not use is never saved over; the player hears why, in words.
void tellAboutProfile() {
    char text[512];
    if (profileLoad.state == ProfileState::Unreadable) {
        const char* why = profileLoad.problem == FileProblem::None
                              ? "it is damaged and could not be put aside"
                              : fileProblemText(profileLoad.problem);
        std::snprintf(text, sizeof text, PROFILE_UNREADABLE_FORMAT, playerName, why);
    } else if (profileLoad.state == ProfileState::Damaged) {
        std::snprintf(text, sizeof text, PROFILE_DAMAGED_FORMAT, playerName, profileLoad.keptAs,
                      playerName);
    } else {
        return;
    }
    messageBox(mainWindow, text, GAME_TITLE, BOX_WARNING);
}

// The player's progress goes to the disk as the window closes; when it cannot, the player is
// told, rather than finding the progress gone next time.
void savePlayerOnClose() {
    if (savePlayer("") || lastWriteProblem == FileProblem::None) return;
    char text[256];
    std::snprintf(text, sizeof text, SAVE_FAILED_FORMAT, fileProblemText(lastWriteProblem));
    messageBox(0, text, GAME_TITLE, BOX_WARNING);
}

// Write errors do not stop a demonstration, but its author hears of them as it ends, rather than
// finding half a movie later.
void tellAboutRecordingLoss() {
    std::string text;
    if (takeRecordingLoss(text)) messageBox(0, text, GAME_TITLE, BOX_WARNING);
}

} // namespace

void savePlayerAtSessionEnd() {
    // Only a window life has progress of its own; play done while a movie is recorded is not
    // kept, as at the close. No box: the desktop is going.
    if (!mainWindow || movieState.recording) return;
    savePlayer("");
}

namespace {
// The polling loop of one window life. An idle pass opens the puzzle's intro when it is due.
int runMessageLoop() {
    for (;;) {
        Message message;
        if (peekMessage(message)) {
            if (message.kind == MessageKind::Quit) return message.id;
            if (!translateAccelerator(mainWindow, message)) {
                translateMessage(message);
                dispatchMessage(message);
            }
            continue;
        }
        if (!minimised && introPending) {
            introPending = 0;
            shellDialogs.runClueDialog();
        }
        // The idle pass's pause ends early when input comes: a tap's release, sent right after
        // its press, is answered at once, not after the pause.
        pauseForInput(IDLE_SLEEP_MS);
        waitForInput(IDLE_WAIT_MAX_MS);
    }
}
} // namespace

int runMainWindow() {
    if (!checkDisplay()) {
        messageBox(0, DISPLAY_DEPTH_TEXT, DISPLAY_DEPTH_CAPTION, BOX_WARNING);
        ShellState = SHELL_QUIT;
        return 0;
    }
    loadPlayer();
    choosePlayerScale();
    minimised = 0;
    mainWindow = createMainWindow();
    // Every window life draws its scrambles from a new clock reading.
    seedRandomFromClock();
    buildPuzzleMenu();
    showDoubleSizeItem();
    addWebMenuItem();
    maxColour = currentPuzzle().maxColour;
    loadTileSheet();
    createBoardSurfaces();
    ShellState = SHELL_QUIT;
    placeMainWindow(mainWindow);
    updateWindow(mainWindow);
    tellAboutProfile();
    int exitCode = runMessageLoop();
    mainWindow = 0;
    return exitCode;
}

// --- messages ---

bool mainWindowMessage(WindowId window, const Message& message, int& result) {
    result = 0;
    switch (message.kind) {
    case MessageKind::Destroy:
        releaseBoardSurfaces();
        releaseTileSheet();
        killTimer(window, FINAL_EXAM_TIMER);
        // Play done while a movie is recorded is not kept: the profile stays as it began.
        if (!endRecordingOnDestroy())
            savePlayerOnClose();
        else
            tellAboutRecordingLoss();
        postQuitMessage(0);
        return true;
    case MessageKind::Minimise:
        minimised = message.code == 1 ? 1 : 0;
        return false;
    case MessageKind::Char:
        // The board's keys are Latin-1 characters; anything past them means nothing here.
        if (message.character <= 255) handleCharKey(static_cast<int>(message.character));
        return false;
    case MessageKind::Command:
        if (message.id == COMMAND_REOPEN) ShellState = SHELL_REOPEN;
        if (message.id == COMMAND_CLOSE || message.id == COMMAND_REOPEN)
            destroyWindow(window);
        else
            routeCommand(message.id, message.code);
        return true;
    case MessageKind::Timer:
        // The Final Exam does not play itself on while nobody can see it.
        return minimised != 0;
    default:
        return false;
    }
}

void attachMainWindow(WindowId window) {
    setWindowProc(window, boardWindowProc);
    boardMessageHook = mainWindowMessage;
}

void routeCommand(int command, int /*code*/) {
    int first = playerSettings.firstHelpCommand;
    if (first != 0 && command >= first && command <= playerSettings.lastHelpCommand) {
        shellDialogs.showHelpDialog(command);
        return;
    }
    if (command == COMMAND_WEB) {
        char address[128];
        std::snprintf(address, sizeof address, "%s/index.htm", VENDOR_HOST);
        openWebPage(address);
        return;
    }
    if (command >= COMMAND_PUZZLE_FIRST && command <= COMMAND_PUZZLE_LAST) {
        introPending = 1;
        puzzleState.clickCount = 0;
        puzzleState.puzzleIndex = command - COMMAND_PUZZLE_FIRST;
        setupPuzzle();
        return;
    }
    if (command == COMMAND_CLUES) shellDialogs.runClueDialog();
    if (command == COMMAND_DOUBLE_SIZE) toggleDoubleSize();
}

void showDoubleSizeItem() {
    checkMenuItem(mainWindow, COMMAND_DOUBLE_SIZE, playerSettings.doubleSize != 0);
    // The page fits its own scale to the browser's window.
    if (!gameChoosesPresentScale()) enableMenuItem(mainWindow, COMMAND_DOUBLE_SIZE, false);
}

void toggleDoubleSize() {
    bool doubled = playerSettings.doubleSize == 0;
    if (doubled && !screenHoldsDoubled()) {
        messageBox(mainWindow, DOUBLE_SIZE_REFUSED_TEXT, GAME_TITLE, 0);
        return;
    }
    playerSettings.doubleSize = doubled ? 1 : 0;
    playerSettings.scale = doubled ? 2 : 1;
    showDoubleSizeItem();
    showAtScale(doubled ? 2 : 1);
    placeMainWindow(mainWindow);
}

// --- menus ---

void puzzleMenuLabel(int index, const char* title, char* out, int size) {
    switch (puzzleAt(index).group) {
    case PuzzleGroup::Training:
        std::snprintf(out, size, "T: %02lld - %s", puzzleNumber(index), title);
        break;
    case PuzzleGroup::Laboratory:
        std::snprintf(out, size, "L: %02lld - %s", puzzleNumber(index), title);
        break;
    case PuzzleGroup::FinalExam:
        std::snprintf(out, size, "Final Exam - %s", title);
        break;
    }
}

void addPuzzleItems(Menu& menu) {
    MenuItem* popup = nullptr;
    for (MenuItem& item : menu.bar)
        if (item.popup) {
            popup = &item;
            break;
        }
    if (!popup) return;
    std::vector<MenuItem> items;
    for (int i = 0; i < PUZZLE_COUNT; ++i) {
        if (i > 0 && Puzzles[i].group != Puzzles[i - 1].group) {
            MenuItem separator;
            separator.separator = true;
            items.push_back(separator);
        }
        MenuItem item;
        item.command = COMMAND_PUZZLE_FIRST + i;
        item.text = "Puzzle " + std::to_string(i + 1);
        items.push_back(item);
    }
    // Above what the resource puts in the pop-up ("Double size").
    popup->items.insert(popup->items.begin(), items.begin(), items.end());
}

void buildPuzzleMenu() {
    playerSettings.firstHelpCommand = COMMAND_HELP_FIRST;
    playerSettings.lastHelpCommand = COMMAND_HELP_LAST;
    for (int i = 0; i < PUZZLE_COUNT; ++i) {
        char label[100];
        puzzleMenuLabel(i, PuzzleTextTable[puzzleTextLine(i)], label, sizeof label);
        setMenuItemText(mainWindow, COMMAND_PUZZLE_FIRST + i, label);
        if (puzzleState.solved[i] == 1) checkMenuItem(mainWindow, COMMAND_PUZZLE_FIRST + i, true);
        enableMenuItem(mainWindow, COMMAND_PUZZLE_FIRST + i, i < puzzleState.unlockedCount);
    }
}

void webMenuItemText(char* out, int size) {
    std::snprintf(out, size, "      --> %s <--     ", VENDOR_HOST);
}

void addWebMenuItem() {
    char text[100];
    webMenuItemText(text, sizeof text);
    appendMenuItem(mainWindow, -1, COMMAND_WEB, text);
    drawMenuBar(mainWindow);
}
