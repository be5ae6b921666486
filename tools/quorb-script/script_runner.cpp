#include "tools/quorb-script/script_runner.h"

#include <istream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/click.h"
#include "engine/setup.h"
#include "engine/solving.h"
#include "engine/state.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

namespace {

using Json = nlohmann::ordered_json;

void printLine(std::ostream& out, const Json& line) {
    out << line.dump() << '\n';
    out.flush();
}

template <std::size_t N> Json array(const std::int32_t (&values)[N]) {
    Json list = Json::array();
    for (std::int32_t v : values)
        list.push_back(v);
    return list;
}

void printEvent(std::ostream& out, const HeadlessEvent& event) {
    Json line;
    line["event"] = event.kind;
    if (event.kind == "sound") {
        line["name"] = event.name;
    } else if (event.kind == "cursor") {
        Point client = screenToClient(mainWindow, event.point);
        line["x"] = client.x;
        line["y"] = client.y;
    } else {
        line["name"] = event.name;
    }
    printLine(out, line);
}

void printDump(std::ostream& out) {
    const PuzzleState& s = puzzleState;
    Json line;
    line["event"] = "dump";
    line["puzzleIndex"] = s.puzzleIndex;
    line["clickCount"] = s.clickCount;
    line["unlockedCount"] = s.unlockedCount;
    line["ringStyle"] = s.ringStyle;
    line["oneRow"] = s.oneRow;
    line["ringDelay"] = s.ringDelay;
    line["lastCell"] = s.lastCell;
    line["priorCell"] = s.priorCell;
    line["justSolved"] = s.justSolved;
    line["textIndex"] = s.textIndex;
    line["tiles"] = array(s.board.tiles);
    line["colours"] = array(s.board.colours);
    line["stamps"] = array(s.stamps);
    line["solved"] = array(s.solved);
    line["allSolved"] = s.allSolved;
    line["maxColour"] = maxColour;
    line["introPending"] = introPending;
    printLine(out, line);
}

// What the Puzzles menu does for an item, without asking whether the item is open.
void choosePuzzle(int index) {
    introPending = 1;
    puzzleState.clickCount = 0;
    puzzleState.puzzleIndex = index;
    setupPuzzle();
}

} // namespace

void startScriptRun(std::ostream& out) {
    mainWindow = createWindow("Quorb - Trials of Tiles", "Quorb - Trials of Tiles (4.0)",
                              SCRIPT_BOARD_SIZE, SCRIPT_BOARD_SIZE);
    scale = 1;
    setHeadlessEventSink([&out](const HeadlessEvent& event) { printEvent(out, event); });
}

void runScriptCommand(const ScriptCommand& command, std::ostream& out) {
    switch (command.kind) {
    case ScriptCommandKind::Blank:
        break;
    case ScriptCommandKind::NewPlayer:
        // Both clock readings of the seeding see the same virtual tick.
        setHeadlessTick(command.tick);
        newPuzzleState();
        break;
    case ScriptCommandKind::Puzzle:
        choosePuzzle(command.puzzle);
        break;
    case ScriptCommandKind::Click:
        leftButton = command.left ? 1 : 0;
        handleClick(command.x, command.y);
        break;
    case ScriptCommandKind::Tick:
        finalExamTick();
        break;
    case ScriptCommandKind::Dump:
        printDump(out);
        break;
    }
}

int runScript(std::istream& in, std::ostream& out, std::ostream& err) {
    startScriptRun(out);
    std::string text;
    int lineNumber = 0;
    int status = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        ParsedLine parsed = parseScriptLine(text);
        if (!parsed.ok) {
            err << "quorb-script: line " << lineNumber << ": " << parsed.error << '\n';
            status = 2;
            break;
        }
        runScriptCommand(parsed.command, out);
    }
    setHeadlessEventSink(nullptr);
    out.flush();
    return status;
}
