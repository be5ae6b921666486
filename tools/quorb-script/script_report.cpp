// What quorb-script prints: a JSON line for every question and every notable event.
#include "tools/quorb-script/script_report.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "engine/state.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/headless/png.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "players/player_files.h"
#include "tools/quorb-script/script_parser.h"

namespace {

// Turns game events and answers to script questions into JSON objects, one to a line, on a single
// shared stream. A report builds its object key by key and passes it to reportLine, which mends
// the text encoding, prints and flushes. Before a new event or answer is printed,
// reportClosedMessageBoxes runs, so the close of a vanished box comes ahead of what followed it;
// openBoxes carries those boxes from one report to the next. Questions that can fail return false
// with a message and print no line, and the screenshot writers leave a file instead of a line.
std::ostream* stream = &std::cout;

// Walks from lead byte to lead byte. The lead byte tells how many continuation bytes must follow,
// and 9 marks a byte that cannot start a character.
bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t more = c < 0x80                ? 0
                           : c >= 0xC2 && c < 0xE0 ? 1
                           : c >= 0xE0 && c < 0xF0 ? 2
                           : c >= 0xF0 && c < 0xF5 ? 3
                                                   : 9;
        // The bytes left include the lead byte, so they must outnumber the continuation bytes;
        // this also keeps text[i + k] in range. A Latin-1 E9 as the last byte asks for 2 more with
        // only 1 byte left, so the text is refused.
        if (more == 9 || text.size() - i <= more) return false;
        // A continuation byte has the top bits 10, which is 2 after the shift.
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += more + 1;
    }
    return true;
}

// Latin-1 codes equal the first 256 Unicode code points, so two bytes are enough for the upper
// half. E9 becomes C3 (C0 | 3) and A9 (80 | 29).
std::string latin1ToUtf8(const std::string& text) {
    std::string out;
    // The loop variable must be unsigned: with a signed char, bytes from 80 up would be negative
    // and pass as ASCII.
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The game's texts are Latin-1; names from the disk are UTF-8 as a rule. Text that is not valid
// UTF-8 is read as Latin-1, so every line printed is valid JSON with the characters meant.
void asUtf8(Json& value) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if (!validUtf8(text)) value = latin1ToUtf8(text);
    } else if (value.is_structured()) {
        // Going through an object this way visits its values, so keys stay as they are.
        for (Json& item : value)
            asUtf8(item);
    }
}
std::vector<WindowId> openBoxes; // message boxes reported open and not yet gone

// N is deduced from the argument, so the JSON list is as long as the state's array without a
// separate count.
template <std::size_t N> Json array(const std::int32_t (&values)[N]) {
    Json list = Json::array();
    for (std::int32_t v : values)
        list.push_back(v);
    return list;
}

// A control's own state as JSON: a list's lines, a number, a flag.
Json fieldValue(const ControlField& field) {
    return std::visit([](const auto& value) { return Json(value); }, field.value);
}

// Both tests are needed, since mainWindow can hold an id whose window no longer exists. The
// command's name goes in front of the error text.
bool haveMainWindow(const char* command, std::string& error) {
    if (mainWindow != 0 && windowExists(mainWindow)) return true;
    error = std::string(command) + ": there is no main window";
    return false;
}

} // namespace

// Only the address is kept, so the stream must outlive its use here. runScript puts std::cout back
// when it ends for this reason.
void setReportStream(std::ostream& out) {
    stream = &out;
}

std::ostream& reportStream() {
    return *stream;
}

void reportLine(const Json& line) {
    // The encoding is mended in a copy, as the caller's object is const.
    Json text = line;
    asUtf8(text);
    *stream << text.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    // Flushing each line lets a reader at the other end of a pipe see it at once.
    stream->flush();
}

void reportClosedMessageBoxes() {
    // The same test picks the boxes to report and the boxes to drop, so a box gets one
    // dialog-close and is then forgotten.
    auto gone = [](WindowId box) { return !windowExists(box); };
    for (WindowId box : openBoxes) {
        if (!gone(box)) continue;
        Json line;
        line["event"] = "dialog-close";
        line["name"] = std::string(SCRIPT_MESSAGE_BOX);
        line["result"] = COMMAND_OK; // a message box has only its OK button
        reportLine(line);
    }
    openBoxes.erase(std::remove_if(openBoxes.begin(), openBoxes.end(), gone), openBoxes.end());
}

void reportHeadlessEvent(const HeadlessEvent& event) {
    // This must come before the new box is added below, so that an older box's close is printed
    // ahead of the next box's opening.
    reportClosedMessageBoxes();
    Json line;
    if (event.kind == "sound") {
        line["event"] = "sound";
        line["name"] = event.name;
    } else if (event.kind == "cursor") {
        // The event's point is in screen coordinates; the script is given it relative to the main
        // window's client area.
        Point client = screenToClient(mainWindow, event.point);
        line["event"] = "cursor";
        line["x"] = client.x;
        line["y"] = client.y;
    } else if (event.kind == "url") {
        line["event"] = "web";
        line["address"] = event.name;
    } else if (event.kind == "messagebox") {
        // The box is the innermost dialog by the time it shows.
        if (WindowId box = activeDialog()) openBoxes.push_back(box);
        line["event"] = "message-box";
        line["caption"] = event.name;
        line["text"] = event.text;
    } else if (event.kind == "dialog-open") {
        line["event"] = "dialog-open";
        line["name"] = event.name;
        line["caption"] = event.text;
    } else if (event.kind == "clipboard") {
        line["event"] = "clipboard";
        line["text"] = event.text;
    } else if (event.kind == "dialog-close") {
        line["event"] = "dialog-close";
        line["name"] = event.name;
        line["result"] = event.result;
    } else {
        // Kinds without a branch of their own pass through under their own name, with only the
        // event's name beside it.
        line["event"] = event.kind;
        line["name"] = event.name;
    }
    reportLine(line);
}

// startScriptRun installs this as the effectStarted hook, and runScript clears it at the end.
void reportEffect(int kind) {
    reportClosedMessageBoxes();
    Json line;
    line["event"] = "effect";
    line["kind"] = kind;
    reportLine(line);
}

void reportSolved(int puzzleIndex) {
    reportClosedMessageBoxes();
    Json line;
    line["event"] = "solved";
    line["puzzleIndex"] = puzzleIndex;
    reportLine(line);
}

void reportDump() {
    reportClosedMessageBoxes();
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
    // With no main window the caption is empty, so a dump can be given even then.
    line["caption"] = mainWindow != 0 && windowExists(mainWindow) ? windowText(mainWindow) : "";
    reportLine(line);
}

bool reportPixel(int x, int y, std::string& error) {
    if (!haveMainWindow("pixel", error)) return false;
    const Surface& client = windowSurface(mainWindow);
    // Coordinates count from 0: in an area 320 wide, x = 319 is the last column and 320 is
    // refused.
    if (x >= client.width || y >= client.height) {
        error = "pixel: (" + std::to_string(x) + ", " + std::to_string(y) +
                ") lies outside the main window's client area (" + std::to_string(client.width) +
                " x " + std::to_string(client.height) + ")";
        return false;
    }
    Colour c = pixelAt(client, x, y);
    reportClosedMessageBoxes();
    Json line;
    line["event"] = "pixel";
    line["x"] = x;
    line["y"] = y;
    line["rgb"] = Json::array({redOf(c), greenOf(c), blueOf(c)});
    reportLine(line);
    return true;
}

namespace {
// A picture goes only to a new file, and never under a name the game keeps its own files by.
bool savePicture(const Surface& pixels, const char* command, const std::string& file,
                 std::string& error) {
    // Both refusals come before savePng, so a refused name leaves the disk untouched.
    if (isGameFileName(file)) {
        error = std::string(command) + ": " + quotedInput(file) + " is the name of a game file";
        return false;
    }
    if (somethingAt(file.c_str())) {
        error = std::string(command) + ": " + quotedInput(file) + " is there already";
        return false;
    }
    if (savePng(pixels, file, true)) return true;
    error = std::string(command) + ": cannot write " + quotedInput(file);
    return false;
}
} // namespace

bool writeScreenshot(const std::string& file, std::string& error) {
    if (!haveMainWindow("screenshot", error)) return false;
    return savePicture(windowSurface(mainWindow), "screenshot", file, error);
}

bool writeDialogScreenshot(const std::string& file, std::string& error) {
    // A null surface is what tells that there is no dialog to save.
    const Surface* shown = windowPixels(activeDialog());
    if (!shown) {
        error = "screenshot-dialog: no dialog is open";
        return false;
    }
    return savePicture(*shown, "screenshot-dialog", file, error);
}

bool writeWindowScreenshot(const std::string& file, std::string& error) {
    const Surface* pixels = windowPixels(headlessFrontWindow());
    if (!pixels) {
        error = "screenshot-window: no window is shown";
        return false;
    }
    return savePicture(*pixels, "screenshot-window", file, error);
}

bool reportDialog(std::string& error) {
    WindowId d = activeDialog();
    if (d == 0) {
        error = "dump-dialog: no dialog is open";
        return false;
    }
    std::string name = dialogTemplateName(d);
    bool box = name == MESSAGE_BOX_TEMPLATE;
    // A message box is made on the spot; its controls are its text and its OK button.
    DialogTemplate t;
    // Filling in a template by hand lets the loop below treat a message box like any other dialog.
    if (box) {
        ControlTemplate text;
        text.id = MESSAGE_BOX_TEXT;
        ControlTemplate ok;
        ok.id = COMMAND_OK;
        t.controls = {text, ok};
    } else {
        findDialogTemplate(name, t);
    }
    reportClosedMessageBoxes();
    Json line;
    line["event"] = "dialog";
    // A message box goes by the same name here as in its dialog-close line, so a script can match
    // the two.
    line["name"] = box ? std::string(SCRIPT_MESSAGE_BOX) : name;
    line["caption"] = windowText(d);
    line["focus"] = focusedControl(d);
    Json controls = Json::array();
    for (const ControlTemplate& ct : t.controls) {
        // The template lists what may be there; controls the open dialog does not have are left
        // out.
        if (!controlExists(d, ct.id)) continue;
        Json c;
        ControlKind kind = controlKind(d, ct.id);
        c["id"] = ct.id;
        c["kind"] = std::string(controlKindWord(kind));
        // Unnamed statics share one id; only their template text tells them apart.
        c["text"] = ct.id == -1 ? ct.text : controlText(d, ct.id);
        c["enabled"] = controlEnabled(d, ct.id);
        // Extra state joins the control's own object, so a field named like a key set above, such
        // as "text", would replace its value.
        for (const ControlField& field : controlFields(d, ct.id))
            c[field.name] = fieldValue(field);
        controls.push_back(c);
    }
    line["controls"] = controls;
    reportLine(line);
    return true;
}

bool reportMenu(std::string& error) {
    if (!haveMainWindow("dump-menu", error)) return false;
    const Menu* menu = windowMenu(mainWindow);
    if (menu == nullptr) {
        error = "dump-menu: the main window has no menu";
        return false;
    }
    Json items = Json::array();
    auto add = [&](const std::string& popup, const MenuItem& item) {
        // The window's live state wins over the menu's definition, which serves only when the
        // window has no state for that command.
        MenuItemState state = menuItemState(mainWindow, item.command);
        Json j;
        j["popup"] = popup;
        j["id"] = item.command;
        j["text"] = state.exists ? state.text : item.text;
        j["enabled"] = state.exists ? state.enabled : item.enabled;
        j["checked"] = state.exists ? state.checked : item.checked;
        items.push_back(j);
    };
    // A command directly on the bar is listed with an empty popup name, and one inside a popup
    // with that popup's text. Only one level is opened: separators and popups nested in a popup
    // are skipped.
    for (const MenuItem& top : menu->bar) {
        if (!top.popup) {
            if (!top.separator) add("", top);
            continue;
        }
        for (const MenuItem& item : top.items)
            if (!item.separator && !item.popup) add(top.text, item);
    }
    reportClosedMessageBoxes();
    Json line;
    line["event"] = "menu";
    line["items"] = items;
    reportLine(line);
    return true;
}
