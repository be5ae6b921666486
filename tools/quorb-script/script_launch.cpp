// quorb-script's launch: the real program on the headless backend, played by the script's lines.
#include "tools/quorb-script/script_launch.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "engine/solving.h"
#include "engine/state.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "shell/quorb_main.h"
#include "tools/quorb-script/script_report.h"
#include "tools/quorb-script/script_runner.h"

namespace {

namespace fs = std::filesystem;

// --- the working directory, as the program leaves it ---

struct FileSeen {
    std::uintmax_t size = 0;
    fs::file_time_type written;
    bool operator==(const FileSeen&) const = default;
};
using Listing = std::map<std::string, FileSeen>;

Listing filesBefore;
// The files service's count of changes at that look: while it stands, nothing of the program's
// has changed in the folder.
std::uint64_t changesBefore = 0;
long long listings = 0;

// Our own standard output and error may be files in this directory; they are not the program's.
bool isOurOwnStream(const fs::path& path) {
    struct stat file {};
    // A file system without inode numbers (Windows) cannot say; the file is then not ours.
    if (stat(path.string().c_str(), &file) != 0 || file.st_ino == 0) return false;
    for (int fd : {1, 2}) {
        struct stat stream {};
        if (fstat(fd, &stream) == 0 && stream.st_dev == file.st_dev && stream.st_ino == file.st_ino)
            return true;
    }
    return false;
}

Listing listFiles() {
    ++listings;
    Listing files;
    std::error_code ec;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored) || isOurOwnStream(it->path())) continue;
        FileSeen seen;
        seen.size = it->file_size(ignored);
        seen.written = it->last_write_time(ignored);
        files[it->path().filename().string()] = seen;
    }
    return files;
}

// Looks at the folder afresh, taking what is there as the program's.
void takeFolderAsSeen() {
    changesBefore = gameFileChanges();
    filesBefore = listFiles();
}

void reportFileChanges() {
    changesBefore = gameFileChanges();
    Listing now = listFiles();
    if (now == filesBefore) return;
    reportClosedMessageBoxes();
    for (const auto& [name, seen] : now) {
        auto before = filesBefore.find(name);
        if (before != filesBefore.end() && before->second == seen) continue;
        Json line;
        line["event"] = "file";
        line["name"] = name;
        line["change"] = "written";
        line["size"] = seen.size;
        reportLine(line);
    }
    for (const auto& [name, seen] : filesBefore) {
        if (now.count(name) != 0) continue;
        Json line;
        line["event"] = "file";
        line["name"] = name;
        line["change"] = "deleted";
        reportLine(line);
    }
    filesBefore = std::move(now);
}

// --- the virtual desktop ---

// 0 = Sunday, for a date of the Gregorian calendar.
int dayOfWeek(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    int era = (year >= 0 ? year : year - 399) / 400;
    int yoe = year - era * 400;
    int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long long days = static_cast<long long>(era) * 146097 + doe - 719468; // days since 1970-01-01
    return static_cast<int>(((days % 7) + 11) % 7);                       // 1970-01-01 a Thursday
}

void setUpDesktop(const LaunchSettings& s) {
    resetWindows();
    resetHeadless(s.hasTick ? s.tick : 0);
    mainWindow = 0;
    if (s.hasTime) {
        SystemTime t;
        t.year = s.year;
        t.month = s.month;
        t.day = s.day;
        t.dayOfWeek = dayOfWeek(s.year, s.month, s.day);
        t.hour = s.hour;
        t.minute = s.minute;
        t.second = s.second;
        t.milliseconds = 0;
        setHeadlessSystemTime(t);
    }
    if (s.hasWorkArea) setHeadlessWorkArea({0, 0, s.workAreaWidth, s.workAreaHeight});
    if (s.hasDepth) setHeadlessColourDepth(s.depth);
}

// --- playing the lines inside the program ---

// What a player would notice has changed: a dialog came or went, the main window came or went,
// something was heard or seen.
struct Scene {
    std::size_t events = 0;
    WindowId dialog = 0;
    WindowId window = 0;
    bool windowThere = false;
    bool operator==(const Scene&) const = default;
};

Scene sceneNow() {
    return {headlessEvents().size(), activeDialog(), mainWindow,
            mainWindow != 0 && windowExists(mainWindow)};
}

struct Player {
    std::vector<ScriptLine> lines;
    LineSource more;
    std::size_t next = 0;
    bool justActed = true;
    Scene scene;
    bool waiting = false;
    std::uint32_t waitStart = 0;
    std::uint32_t waitMs = 0;
    int closingPasses = 0;
};
Player player;

constexpr int CLOSING_PASSES = 400;

bool haveMainWindow() {
    return mainWindow != 0 && windowExists(mainWindow);
}

void needMainWindow(const char* command) {
    if (!haveMainWindow()) failScript(std::string(command) + ": there is no main window");
}

void needClientPoint(const char* command, int x, int y) {
    needMainWindow(command);
    const Surface& client = windowSurface(mainWindow);
    if (x < client.width && y < client.height) return;
    failScript(std::string(command) + ": (" + std::to_string(x) + ", " + std::to_string(y) +
               ") lies outside the main window's client area (" + std::to_string(client.width) +
               " x " + std::to_string(client.height) + ")");
}

std::string activeDialogName() {
    WindowId d = activeDialog();
    if (d == 0) return "no dialog is open";
    std::string name = dialogTemplateName(d);
    if (name == MESSAGE_BOX_TEMPLATE) name = std::string(SCRIPT_MESSAGE_BOX);
    return "the active dialog is " + name;
}

void expectDialog(const std::string& name) {
    std::string_view templateName = name;
    if (name == SCRIPT_MESSAGE_BOX) templateName = MESSAGE_BOX_TEMPLATE;
    if (headlessDialog(templateName) != 0) return;
    failScript("expect-dialog: " + name + " is not the active dialog (" + activeDialogName() + ")");
}

void pressControl(int id) {
    WindowId d = activeDialog();
    if (d == 0) failScript("press: no dialog is open");
    if (headlessPress(id)) return;
    std::string name = dialogTemplateName(d);
    if (name == MESSAGE_BOX_TEMPLATE) name = std::string(SCRIPT_MESSAGE_BOX);
    failScript("press: the active dialog " + name + " has no control " + std::to_string(id));
}

// A keyboard makes control characters from keys, never as text: Ctrl with a letter for 1..26
// (Ctrl+G for 7), Esc for 27. Text input carries printable characters only.
void typeCharacter(int code) {
    if (code >= 1 && code <= 26) {
        headlessKey('A' + code - 1, MOD_CONTROL);
    } else if (code == KEY_ESCAPE) {
        headlessKey(KEY_ESCAPE);
    } else {
        headlessType(std::string(1, static_cast<char>(code)));
    }
}

void must(bool done, const std::string& error) {
    if (!done) failScript(error);
}

// The character a printable key makes on a US keyboard, as the keyboard sends it after the key
// itself; 0 for a key that makes none, or one held with Ctrl or Alt (a shortcut).
char keyCharacter(int key, int modifiers) {
    if (modifiers & (MOD_CONTROL | MOD_ALT)) return 0;
    bool shift = (modifiers & MOD_SHIFT) != 0;
    if (key >= 'A' && key <= 'Z') return static_cast<char>(shift ? key : key - 'A' + 'a');
    if (key >= '0' && key <= '9') return shift ? ")!@#$%^&*("[key - '0'] : static_cast<char>(key);
    if (key == KEY_SPACE) return ' ';
    return 0;
}

void pressKey(int key, int modifiers) {
    headlessKey(key, modifiers);
    if (char c = keyCharacter(key, modifiers)) headlessType(std::string(1, c));
}

void act(const ScriptCommand& c) {
    std::string error;
    switch (c.kind) {
    case ScriptCommandKind::Dump:
        reportDump();
        break;
    case ScriptCommandKind::Pixel:
        must(reportPixel(c.x, c.y, error), error);
        break;
    case ScriptCommandKind::Screenshot:
        must(writeScreenshot(c.text, error), error);
        takeFolderAsSeen(); // the picture is ours, not the program's
        break;
    case ScriptCommandKind::ScreenshotWindow:
        must(writeWindowScreenshot(c.text, error), error);
        takeFolderAsSeen();
        break;
    case ScriptCommandKind::Wait:
        player.waiting = true;
        player.waitStart = tickCount();
        player.waitMs = c.ms;
        break;
    case ScriptCommandKind::ExpectDialog:
        expectDialog(c.text);
        break;
    case ScriptCommandKind::Press:
        pressControl(c.id);
        break;
    case ScriptCommandKind::Type:
        headlessType(c.text);
        break;
    case ScriptCommandKind::Key:
        pressKey(c.key, c.modifiers);
        break;
    case ScriptCommandKind::Char:
        typeCharacter(c.id);
        break;
    case ScriptCommandKind::Mouse:
        needClientPoint("mouse", c.x, c.y);
        headlessClick(mainWindow, {c.x, c.y}, c.left ? 1 : 2);
        break;
    case ScriptCommandKind::Menu:
        needMainWindow("menu");
        must(headlessChooseMenuItem(mainWindow, c.id),
             "menu: the main window's menu has no item " + std::to_string(c.id));
        break;
    case ScriptCommandKind::DumpDialog:
        must(reportDialog(error), error);
        break;
    case ScriptCommandKind::DialogScreenshot:
        must(writeDialogScreenshot(c.text, error), error);
        takeFolderAsSeen();
        break;
    case ScriptCommandKind::DumpMenu:
        must(reportMenu(error), error);
        break;
    case ScriptCommandKind::Pointer:
        // Only moves: Ctrl+G while recording reads where the pointer stands.
        needClientPoint("pointer", c.x, c.y);
        headlessMouseMove(mainWindow, {c.x, c.y});
        break;
    case ScriptCommandKind::Close:
        needMainWindow("close");
        headlessCloseBox(mainWindow);
        break;
    default:
        failScript("this command is not available after launch");
    }
}

// Once the script is done, the program is closed as a player would: Esc on each dialog, then the
// main window's close box.
void closeProgram() {
    if (++player.closingPasses > CLOSING_PASSES)
        failScript("the program did not end after the last line of the script");
    if (WindowId d = activeDialog()) {
        headlessKey(KEY_ESCAPE, 0, d);
    } else if (haveMainWindow()) {
        headlessCloseBox(mainWindow);
    }
}

// Asks the line source for the next line, numbered on from the script's own.
void takeLineFromSource() {
    std::optional<std::string> text = player.more();
    if (!text) {
        player.more = nullptr;
        return;
    }
    int number = player.lines.empty() ? 1 : player.lines.back().number + 1;
    setScriptLine(number);
    ParsedLine parsed = parseScriptLine(*text, ScriptMode::Launched);
    if (!parsed.ok) failScript(parsed.error);
    player.lines.push_back({number, parsed.command});
}

// A line runs only once the program has settled: one idle moment after the last line acted, and
// nothing new since the one before (an idle pass may still open a dialog of its own, as the clue
// dialog at a puzzle's start).
void playNextLine() {
    Scene now = sceneNow();
    if (player.justActed || !(now == player.scene)) {
        player.justActed = false;
        player.scene = now;
        return;
    }
    if (player.next == player.lines.size() && player.more) takeLineFromSource();
    if (player.next < player.lines.size()) {
        const ScriptLine& line = player.lines[player.next++];
        setScriptLine(line.number);
        act(line.command);
    } else {
        closeProgram();
    }
    player.justActed = true;
    player.scene = sceneNow();
}

bool midWait() {
    return player.waiting && tickCount() - player.waitStart < player.waitMs;
}

// Called whenever a loop of the program finds nothing to do. Every call lets a millisecond of
// virtual time pass, so an idle loop never sleeps on to its next timer while the script goes
// on; only wait lets more time go by, straight to the next timer when one falls due sooner, so
// that timers come when they are due and a long wait costs no more than its ticks. In the midst
// of a wait the folder is looked at only once the program has changed a file: a look at every
// tick would make an hour of a ticking dialog cost as much as the folder is big, times its ticks.
void playerIdle() {
    reportClosedMessageBoxes();
    if (!midWait() || gameFileChanges() != changesBefore) reportFileChanges();
    if (player.waiting) {
        std::uint32_t elapsed = tickCount() - player.waitStart;
        if (elapsed < player.waitMs) {
            std::uint32_t step = msUntilNextTimer(player.waitMs - elapsed);
            headlessWait(step > 0 ? step : 1);
            return;
        }
        player.waiting = false;
        player.justActed = true;
    }
    playNextLine();
    headlessWait(1);
}

} // namespace

long long folderListings() {
    return listings;
}

int launchProgram(const LaunchSettings& settings, const std::vector<ScriptLine>& lines,
                  LineSource more) {
    setUpDesktop(settings);
    takeFolderAsSeen();
    player = Player{};
    player.lines = lines;
    player.more = std::move(more);
    setHeadlessIdle(playerIdle);
    int code = quorbMain();
    setHeadlessIdle(nullptr);
    reportClosedMessageBoxes();
    reportFileChanges();
    Json exit;
    exit["event"] = "exit";
    exit["code"] = code;
    reportLine(exit);
    if (player.next < player.lines.size()) {
        setScriptLine(player.lines[player.next].number);
        failScript("the program ended before this line");
    }
    return 0;
}
