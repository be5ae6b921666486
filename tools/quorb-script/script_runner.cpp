// Running quorb-script's commands against the engine or inside the launched program.
#include "tools/quorb-script/script_runner.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/game_dialogs.h"
#include "engine/board_paint.h"
#include "engine/board_window.h"
#include "engine/click.h"
#include "engine/game_ids.h"
#include "engine/setup.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "platform/clock.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "render/board.h"
#include "render/effects.h"
#include "resources/game_resources.h"
#include "tools/quorb-script/script_launch.h"
#include "tools/quorb-script/script_report.h"

namespace {

std::ostream* errors = &std::cerr;
int lineNumber = 0;

// --- the modal windows a solve opens ---

// A real dialog the engine opens is closed as soon as its loop waits: Esc, as a player would,
// then its close box if Esc does not do it.
WindowId escapedDialog = 0;
int escapes = 0;

void closeDialogsAtOnce() {
    reportClosedMessageBoxes();
    WindowId d = activeDialog();
    if (d == 0) return;
    if (d != escapedDialog) {
        escapedDialog = d;
        escapes = 0;
    }
    ++escapes;
    if (escapes > 40) failScript("the dialog " + dialogTemplateName(d) + " would not close");
    if (escapes > 20)
        headlessCloseBox(d);
    else
        headlessKey(KEY_ESCAPE, 0, d);
}

// --- the engine runner's main window ---

// The close box of the board's window does nothing: a script ends the run itself.
bool runnerBoardMessage(WindowId, const Message& m, int& result) {
    result = 0;
    return m.kind == MessageKind::Close;
}

// The idle moment between two actions of a player: the board gets its pending repaint. Timers
// wait for tick and wait.
void deliverPaint() {
    if (mainWindow != 0 && paintPending(mainWindow)) paintBoardWindow(mainWindow);
}

void deliverMessages() {
    Message m;
    while (peekMessage(m)) {
        if (m.kind != MessageKind::Quit) dispatchMessage(m);
    }
}

// Milliseconds until timer 2 falls due, or 0 when it is not set or already due.
std::uint32_t untilFinalExamTick() {
    if (!timerActive(mainWindow, FINAL_EXAM_TIMER)) return 0;
    std::uint32_t since = tickCount() - timerStart(mainWindow, FINAL_EXAM_TIMER);
    std::uint32_t interval = timerInterval(mainWindow, FINAL_EXAM_TIMER);
    return since < interval ? interval - since : 0;
}

void letTimePass(std::uint32_t ms) {
    std::uint32_t start = tickCount();
    for (;;) {
        deliverMessages();
        std::uint32_t elapsed = tickCount() - start;
        if (elapsed >= ms) break;
        // Straight to the timer when it falls due first, so each tick comes when it is due.
        std::uint32_t step = ms - elapsed;
        std::uint32_t due = untilFinalExamTick();
        if (due > 0) step = std::min(step, due);
        headlessWait(step);
    }
}

// What the Puzzles menu does for an item, without asking whether the item is open.
void choosePuzzle(int index) {
    introPending = 1;
    puzzleState.clickCount = 0;
    puzzleState.puzzleIndex = index;
    setupPuzzle();
}

} // namespace

void setScriptLine(int number) {
    lineNumber = number;
}

void failScript(const std::string& message) {
    reportStream().flush();
    *errors << "quorb-script: line " << lineNumber << ": " << message << '\n';
    errors->flush();
    std::exit(1);
}

void startScriptRun(std::ostream& out) {
    setReportStream(out);
    registerGameResources();
    boardScale = 1;
    boardTop = 0;
    int width = 0, height = 0;
    setupBoardGeometry(width, height);
    mainWindow = createWindow(GAME_TITLE, "Quorb - Trials of Tiles (4.0)", width, height);
    setWindowProc(mainWindow, boardWindowProc);
    boardMessageHook = runnerBoardMessage;
    showWindow(mainWindow, true);
    loadTileSheet();
    createBoardSurfaces();
    setHeadlessEventSink(reportHeadlessEvent);
    setHeadlessIdle(closeDialogsAtOnce);
    effectStarted = reportEffect;
    puzzleSolved = reportSolved;
    connectGameDialogs();
}

bool runScriptCommand(const ScriptCommand& command, std::string& error) {
    if (command.kind == ScriptCommandKind::Blank) return true;
    deliverPaint();
    switch (command.kind) {
    case ScriptCommandKind::NewPlayer:
        // Both clock readings of the seeding see the same virtual tick.
        setHeadlessTick(command.tick);
        newPuzzleState();
        break;
    case ScriptCommandKind::Puzzle:
        choosePuzzle(command.puzzle);
        break;
    case ScriptCommandKind::Click:
        clickState.leftButton = command.left ? 1 : 0;
        handleClick(command.x, command.y);
        break;
    case ScriptCommandKind::Tick:
        finalExamTick();
        break;
    case ScriptCommandKind::Dump:
        reportDump();
        break;
    case ScriptCommandKind::Pixel:
        return reportPixel(command.x, command.y, error);
    case ScriptCommandKind::Screenshot:
        return writeScreenshot(command.text, error);
    case ScriptCommandKind::Wait:
        letTimePass(command.ms);
        break;
    default:
        error = "this command needs the program: launch it first";
        return false;
    }
    reportClosedMessageBoxes();
    return true;
}

int runScript(std::istream& in, std::ostream& out, std::ostream& err) {
    return runScript(in, nullptr, out, err);
}

// One line of the script, its end of line left off; false at the end of the script. A line
// longer than SCRIPT_LINE_MAX is not read on: tooLong is set instead.
bool readScriptLine(std::istream& in, std::string& text, bool& tooLong) {
    text.clear();
    tooLong = false;
    std::istream::int_type c;
    bool any = false;
    while ((c = in.get()) != std::istream::traits_type::eof()) {
        any = true;
        if (c == '\n') return true;
        if (text.size() == SCRIPT_LINE_MAX) {
            tooLong = true;
            return true;
        }
        text += static_cast<char>(c);
    }
    return any;
}

// A line that did not read, with what is wrong with it. Built member by member: an aggregate
// brace list here trips a false maybe-uninitialized warning in mingw's g++ 12 at -O2.
static ParsedLine failedLine(const std::string& error) {
    ParsedLine line;
    line.ok = false;
    line.error = error;
    return line;
}

int runScript(std::istream& in, LineSource more, std::ostream& out, std::ostream& err) {
    errors = &err;
    startScriptRun(out);
    std::string text;
    int number = 0;
    int status = 0;
    bool tooLong = false;
    const std::string tooLongError =
        "the line is longer than " + std::to_string(SCRIPT_LINE_MAX) + " characters";
    while (readScriptLine(in, text, tooLong)) {
        ++number;
        ParsedLine parsed = tooLong ? failedLine(tooLongError) : parseScriptLine(text);
        if (!parsed.ok) {
            err << "quorb-script: line " << number << ": " << parsed.error << '\n';
            status = 2;
            break;
        }
        setScriptLine(number);
        if (parsed.command.kind == ScriptCommandKind::Launch) {
            // The rest of the script acts inside the program: all of it must read well before
            // the program starts.
            int launchLine = number;
            std::vector<ScriptLine> lines;
            while (status == 0 && readScriptLine(in, text, tooLong)) {
                ++number;
                ParsedLine inside = tooLong ? failedLine(tooLongError)
                                            : parseScriptLine(text, ScriptMode::Launched);
                if (!inside.ok) {
                    err << "quorb-script: line " << number << ": " << inside.error << '\n';
                    status = 2;
                } else if (inside.command.kind != ScriptCommandKind::Blank) {
                    lines.push_back({number, inside.command});
                }
            }
            if (status != 0) break;
            setScriptLine(launchLine);
            deliverPaint();
            status = launchProgram(parsed.command.launch, lines, std::move(more));
            break;
        }
        std::string error;
        if (!runScriptCommand(parsed.command, error)) {
            out.flush();
            err << "quorb-script: line " << number << ": " << error << '\n';
            status = 1;
            break;
        }
    }
    // Nothing of this run reports on once it is over: a caller's streams may be gone by then,
    // and game code it runs next in this process must not write into them.
    setHeadlessIdle(nullptr);
    setHeadlessEventSink(nullptr);
    effectStarted = nullptr;
    puzzleSolved = nullptr;
    out.flush();
    setReportStream(std::cout);
    errors = &std::cerr;
    return status;
}
