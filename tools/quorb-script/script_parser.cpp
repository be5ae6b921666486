// Reading quorb-script's language: one command a line.
#include "tools/quorb-script/script_parser.h"

#include <cstdio>

#include <array>
#include <vector>

#include "engine/state.h"
#include "platform/keys.h"

namespace {

// Turns one line of script text into a checked command or an error message, without running
// anything. parseScriptLine splits the line into words, finds the first word in the COMMANDS
// table, checks that the command may stand in the current mode, and counts and reads the arguments
// as the table row describes. buildCommand then moves the values read into the fields of a
// ScriptCommand; launch alone takes another path, through parseLaunch, because its options come as
// name=value in any order. The first failure ends the work, so a failed line reports one error. No
// state is kept between lines: the caller passes the mode each time.
enum class ArgType {
    Number,     // a decimal integer in min..max
    Point,      // a board coordinate, 0..395
    Button,     // left or right
    FileName,   // a plain file name in the working directory
    DialogName, // an IDD_ name or message-box
    Text,       // any word, quoted when it holds blanks
    KeyName,    // a key with its modifiers: F1, Return, shift+Tab, ctrl+c
};

// One argument as a table row states it. The name appears only in error messages; min and max are
// inclusive and are read only for Number and Point, so the bounds in rows of other types have no
// effect.
struct ArgSpec {
    const char* name;
    ArgType type;
    long long min;
    long long max;
};

// Sizes both the args array in a table row and the values array in parseScriptLine. A command with
// more arguments needs this raised first, since argCount is used to index both.
constexpr int MAX_ARGS = 3;

// Where a command may stand.
enum class Where { Engine, Both, Launched };

// One command of the language. argCount says how many leading entries of args are real; the rest
// are value-initialized, with a null name, and must not be read.
struct CommandSpec {
    const char* name;
    ScriptCommandKind kind;
    Where where;
    int argCount; // -1: launch's options, any number
    std::array<ArgSpec, MAX_ARGS> args;
};

constexpr long long POINT_MAX = SCRIPT_POINT_MAX;

// A new command is one more row here and one more case in the runner.
constexpr CommandSpec COMMANDS[] = {
    {"new-player",
     ScriptCommandKind::NewPlayer,
     Where::Engine,
     1,
     {{{"TICK", ArgType::Number, 0, 4294967295LL}}}},
    {"puzzle",
     ScriptCommandKind::Puzzle,
     Where::Engine,
     1,
     {{{"N", ArgType::Number, 0, PUZZLE_COUNT - 1}}}},
    {"click",
     ScriptCommandKind::Click,
     Where::Engine,
     3,
     {{{"BUTTON", ArgType::Button, 0, 1},
       {"X", ArgType::Point, 0, SCRIPT_BOARD_SIZE - 1},
       {"Y", ArgType::Point, 0, SCRIPT_BOARD_SIZE - 1}}}},
    {"tick", ScriptCommandKind::Tick, Where::Engine, 0, {}},
    {"dump", ScriptCommandKind::Dump, Where::Both, 0, {}},
    {"pixel",
     ScriptCommandKind::Pixel,
     Where::Both,
     2,
     {{{"X", ArgType::Number, 0, POINT_MAX}, {"Y", ArgType::Number, 0, POINT_MAX}}}},
    {"screenshot",
     ScriptCommandKind::Screenshot,
     Where::Both,
     1,
     {{{"FILE", ArgType::FileName, 0, 0}}}},
    {"screenshot-window",
     ScriptCommandKind::ScreenshotWindow,
     Where::Launched,
     1,
     {{{"FILE", ArgType::FileName, 0, 0}}}},
    {"wait", ScriptCommandKind::Wait, Where::Both, 1, {{{"MS", ArgType::Number, 0, 86400000}}}},
    {"launch", ScriptCommandKind::Launch, Where::Engine, -1, {}},
    {"expect-dialog",
     ScriptCommandKind::ExpectDialog,
     Where::Launched,
     1,
     {{{"NAME", ArgType::DialogName, 0, 0}}}},
    {"press", ScriptCommandKind::Press, Where::Launched, 1, {{{"ID", ArgType::Number, 0, 65535}}}},
    {"type", ScriptCommandKind::Type, Where::Launched, 1, {{{"TEXT", ArgType::Text, 0, 0}}}},
    {"key", ScriptCommandKind::Key, Where::Launched, 1, {{{"NAME", ArgType::KeyName, 0, 0}}}},
    {"char", ScriptCommandKind::Char, Where::Launched, 1, {{{"CODE", ArgType::Number, 1, 255}}}},
    {"mouse",
     ScriptCommandKind::Mouse,
     Where::Launched,
     3,
     {{{"BUTTON", ArgType::Button, 0, 1},
       {"X", ArgType::Number, 0, POINT_MAX},
       {"Y", ArgType::Number, 0, POINT_MAX}}}},
    {"menu", ScriptCommandKind::Menu, Where::Launched, 1, {{{"ID", ArgType::Number, 1, 65535}}}},
    {"dump-dialog", ScriptCommandKind::DumpDialog, Where::Launched, 0, {}},
    {"screenshot-dialog",
     ScriptCommandKind::DialogScreenshot,
     Where::Launched,
     1,
     {{{"FILE", ArgType::FileName, 0, 0}}}},
    {"dump-menu", ScriptCommandKind::DumpMenu, Where::Launched, 0, {}},
    {"close", ScriptCommandKind::Close, Where::Launched, 0, {}},
    {"pointer",
     ScriptCommandKind::Pointer,
     Where::Launched,
     2,
     {{{"X", ArgType::Number, 0, POINT_MAX}, {"Y", ArgType::Number, 0, POINT_MAX}}}},
};

// A carriage return counts as a blank, so a line that kept one from a CRLF ending reads the same
// as one without. A newline does not count and would become part of a word.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// When error is not empty the split failed, and words may still hold those found before the fault;
// the caller looks at error first.
struct Words {
    std::vector<std::string> words;
    std::string error;
};

// Splits at blanks; '#' outside quotes ends the line. A quoted word keeps its blanks.
Words splitWords(std::string_view line) {
    Words out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        // Checked after the blanks are skipped, so a blank or comment-only line leaves words empty
        // without an error.
        if (i == line.size() || line[i] == '#') break;
        std::string word;
        // Only a quote at the start of a word opens a quoted one; inside a bare word it is an
        // ordinary character, so ab"c is one word of four characters.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash; before anything else it
                // stays as it is, so "a\n" gives three characters: a, a backslash and n. The
                // escaped quote is consumed here and so cannot close the word.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    c = line[i++];
                word += c;
            }
            // The closed flag is needed because the loop also stops at the end of the line, where
            // the position alone would not tell a finished word from an open one.
            if (!closed) {
                out.error = "unterminated quote";
                return out;
            }
            // Refuses "ab"cd rather than splitting it silently into two words. A comment may
            // follow the closing quote directly.
            if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
                out.error = "a quoted word must end at a blank";
                return out;
            }
        } else {
            while (i < line.size() && !isBlank(line[i]) && line[i] != '#')
                word += line[i++];
        }
        // An empty quoted word is kept as a word, so it counts as an argument, and the argument's
        // own check decides whether empty will do.
        out.words.push_back(std::move(word));
    }
    return out;
}

// TooLong is apart from NotANumber so that a long run of digits is reported as out of range, not
// as something that is no number.
enum class NumberRead { Ok, NotANumber, TooLong };

// Plain decimal, an optional minus sign; more than 18 digits is out of any range we take.
NumberRead readNumber(std::string_view word, long long& value) {
    std::size_t i = 0;
    bool negative = false;
    // A lone minus sign is not taken as a sign, so it falls through to the digit check and is
    // NotANumber.
    if (word.size() > 1 && word[0] == '-') {
        negative = true;
        i = 1;
    }
    if (i == word.size()) return NumberRead::NotANumber;
    // All characters are checked before the length, so a long word with a letter in it is
    // NotANumber, not TooLong.
    for (std::size_t j = i; j < word.size(); ++j) {
        if (word[j] < '0' || word[j] > '9') return NumberRead::NotANumber;
    }
    // Eighteen digits give at most 999999999999999999, which fits a long long, so the sum below
    // cannot overflow. Leading zeros count towards the 18. On this and the earlier returns value
    // is left untouched.
    if (word.size() - i > 18) return NumberRead::TooLong;
    value = 0;
    for (; i < word.size(); ++i)
        value = value * 10 + (word[i] - '0');
    if (negative) value = -value;
    return NumberRead::Ok;
}

} // namespace

// Stands outside the unnamed namespaces because the header declares it for other code as well.
std::string quotedInput(std::string_view word) {
    // Only so much of what was given, with control characters shown as escapes, so an
    // error line stays one short line of plain text whatever the script held.
    std::string text = "'";
    std::size_t shown = 0;
    // The bytes are taken as unsigned so that those from 0x80 up do not turn negative, pass the
    // test for control characters and print as long sign-extended escapes; they are copied
    // unchanged.
    for (unsigned char c : word) {
        // The limit counts input characters, not output: a newline counts once though it prints as
        // four characters, \x0a. A word of exactly 80 is shown whole; one of 81 gets its first 80
        // and the dots.
        if (shown == QUOTED_MAX) {
            text += "...";
            break;
        }
        ++shown;
        if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            text += escape;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text + "'";
}

namespace {

std::string quoted(std::string_view word) {
    return quotedInput(word);
}

std::string rangeText(long long min, long long max) {
    return std::to_string(min) + ".." + std::to_string(max);
}

// Folds ASCII letters only and does not depend on the locale.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

struct NamedKey {
    const char* name;
    int code;
};

// Searched by readKey without regard to case. A name here must be longer than one character and
// hold no '+', since readKey deals with both before it comes to this table. Alt, Shift and Ctrl
// are listed as keys in their own right: "shift" alone is the key, while in "shift+Tab" it is a
// modifier.
constexpr NamedKey KEY_NAMES[] = {
    {"Return", KEY_ENTER},
    {"Enter", KEY_ENTER},
    {"Escape", KEY_ESCAPE},
    {"Esc", KEY_ESCAPE},
    {"Tab", KEY_TAB},
    {"Backspace", KEY_BACKSPACE},
    {"Space", KEY_SPACE},
    {"Delete", KEY_DELETE},
    {"Insert", KEY_INSERT},
    {"Home", KEY_HOME},
    {"End", KEY_END},
    {"PageUp", KEY_PAGE_UP},
    {"PageDown", KEY_PAGE_DOWN},
    {"Left", KEY_LEFT},
    {"Right", KEY_RIGHT},
    {"Up", KEY_UP},
    {"Down", KEY_DOWN},
    {"Alt", KEY_ALT},
    {"Shift", KEY_SHIFT},
    {"Ctrl", KEY_CONTROL},
};

// A key name: modifiers joined by '+', then the key: a letter, a digit, F1..F12 or a name above.
bool readKey(std::string_view word, int& key, int& modifiers) {
    modifiers = 0;
    for (;;) {
        std::size_t plus = word.find('+');
        // A '+' at the very end is not a joiner, so "ctrl+" leaves the loop whole and then matches
        // no key.
        if (plus == std::string_view::npos || plus + 1 == word.size()) break;
        std::string_view m = word.substr(0, plus);
        if (sameLetters(m, "shift"))
            modifiers |= MOD_SHIFT;
        else if (sameLetters(m, "ctrl"))
            modifiers |= MOD_CONTROL;
        else if (sameLetters(m, "alt"))
            modifiers |= MOD_ALT;
        else
            return false;
        // Drops the modifier and its '+', so ctrl+shift+a passes through here twice before "a" is
        // left. Modifiers may come in any order, and a repeated one sets the same bit again.
        word = word.substr(plus + 1);
    }
    if (word.size() == 1) {
        char c = word[0];
        // Letters are given as their upper-case character code, so "a" and "A" are the same key; a
        // capital does not add the shift modifier, which has to be written out.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            key = c;
            return true;
        }
        return false;
    }
    // A plain F was already taken as a letter above. At most three characters leaves room for F1
    // to F12.
    if ((word[0] == 'F' || word[0] == 'f') && word.size() <= 3) {
        long long n = 0;
        // The test for a leading zero refuses F01, which would otherwise read as 1.
        if (readNumber(word.substr(1), n) == NumberRead::Ok && n >= 1 && n <= 12 &&
            word[1] != '-' && word[1] != '0') {
            // Relies on the function key codes being consecutive: F12 gives KEY_F1 + 11.
            key = KEY_F1 + static_cast<int>(n) - 1;
            return true;
        }
    }
    for (const NamedKey& k : KEY_NAMES) {
        if (sameLetters(word, k.name)) {
            key = k.code;
            return true;
        }
    }
    return false;
}

// Refuses separators of both kinds whatever the platform, and two dots anywhere, so a name like
// a..b is turned down too. The NUL check matters because a std::string can hold one, while a C
// file call would end the name there.
bool plainFileName(std::string_view word) {
    if (word.empty() || word == "." || word == "..") return false;
    if (word.find('/') != std::string_view::npos) return false;
    if (word.find('\\') != std::string_view::npos) return false;
    if (word.find("..") != std::string_view::npos) return false;
    return word.find('\0') == std::string_view::npos;
}

// Checks only the shape of the name, not whether such a dialog exists. "IDD_" with nothing after
// it is refused, and the match is case-sensitive.
bool dialogName(std::string_view word) {
    if (word == SCRIPT_MESSAGE_BOX) return true;
    if (word.size() <= 4 || word.substr(0, 4) != "IDD_") return false;
    for (char c : word.substr(4)) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Holds what any argument type can yield; readArgument fills the fields that belong to the type,
// and buildCommand must read the same ones.
struct Argument {
    long long number = 0;
    std::string text;
    int key = 0;
    int modifiers = 0;
};

// Checks one argument; on success `value` holds it (the button as 1 left, 0 right).
bool readArgument(const CommandSpec& command, const ArgSpec& spec, const std::string& word,
                  Argument& value, std::string& error) {
    std::string prefix = std::string(command.name) + ": ";
    switch (spec.type) {
    case ArgType::Button:
        if (word == "left" || word == "right") {
            value.number = word == "left" ? 1 : 0;
            return true;
        }
        error = prefix + spec.name + " must be left or right, not " + quoted(word);
        return false;
    case ArgType::FileName:
        if (plainFileName(word)) {
            value.text = word;
            return true;
        }
        error = prefix + spec.name + " must be a plain file name in the working directory, not " +
                quoted(word);
        return false;
    case ArgType::DialogName:
        if (dialogName(word)) {
            value.text = word;
            return true;
        }
        error = prefix + spec.name + " must be an IDD_ name or message-box, not " + quoted(word);
        return false;
    case ArgType::Text:
        if (!word.empty()) {
            value.text = word;
            return true;
        }
        error = prefix + spec.name + " is empty";
        return false;
    case ArgType::KeyName:
        if (readKey(word, value.key, value.modifiers)) return true;
        error = prefix + "unknown key " + quoted(word);
        return false;
    // The two numeric types leave the switch to share the reading below; they differ only in the
    // message for a value out of range.
    case ArgType::Number:
    case ArgType::Point:
        break;
    }
    NumberRead read = readNumber(word, value.number);
    if (read == NumberRead::NotANumber) {
        error = prefix + spec.name + " is not a number: " + quoted(word);
        return false;
    }
    // TooLong is tested first because value.number was not set in that case and would still be 0,
    // which could pass the range check.
    if (read == NumberRead::TooLong || value.number < spec.min || value.number > spec.max) {
        if (spec.type == ArgType::Point) {
            error = prefix + "point off the board (" + rangeText(spec.min, spec.max) +
                    "): " + spec.name + " = " + word;
        } else {
            error =
                prefix + spec.name + " out of range " + rangeText(spec.min, spec.max) + ": " + word;
        }
        return false;
    }
    return true;
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Reads `digits` decimal digits at `at` of text, into value.
bool digitsAt(std::string_view text, std::size_t at, std::size_t digits, int& value) {
    if (at + digits > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// YYYY-MM-DDTHH:MM:SS, a real calendar date.
bool readTime(std::string_view text, LaunchSettings& s) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The length test comes first and makes the fixed positions after it valid to index.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return false;
    if (!digitsAt(text, 0, 4, s.year) || !digitsAt(text, 5, 2, s.month) ||
        !digitsAt(text, 8, 2, s.day) || !digitsAt(text, 11, 2, s.hour) ||
        !digitsAt(text, 14, 2, s.minute) || !digitsAt(text, 17, 2, s.second))
        return false;
    // The month must be in range before it serves as an index into days just below.
    if (s.year < 1601 || s.month < 1 || s.month > 12 || s.hour > 23 || s.minute > 59 ||
        s.second > 59)
        return false;
    // 2024-02-29 and 2000-02-29 pass; 1900-02-29 fails, as 1900 divides by 100 but not by 400.
    int monthDays = s.month == 2 && leapYear(s.year) ? 29 : days[s.month - 1];
    return s.day >= 1 && s.day <= monthDays;
}

// WxH, each 1..16384.
bool readSize(std::string_view text, int& width, int& height) {
    // Splits at the first x, lower case only. In "1x2x3" the second part is "2x3", which is not a
    // number, so the size is refused.
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    long long w = 0, h = 0;
    if (readNumber(text.substr(0, x), w) != NumberRead::Ok) return false;
    if (readNumber(text.substr(x + 1), h) != NumberRead::Ok) return false;
    // Both reads succeeded, so neither half is empty and both of these characters exist. The
    // outputs are written only after all checks pass.
    if (text[0] == '-' || text[x + 1] == '-') return false;
    if (w < 1 || w > 16384 || h < 1 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

ParsedLine failure(std::string error) {
    ParsedLine parsed;
    parsed.ok = false;
    parsed.error = std::move(error);
    return parsed;
}

ParsedLine parseLaunch(const std::vector<std::string>& words) {
    ParsedLine parsed;
    parsed.command.kind = ScriptCommandKind::Launch;
    LaunchSettings& s = parsed.command.launch;
    // Starts at 1 because words[0] is the command itself. With no options the loop does not run
    // and the launch is accepted with all the has-flags false.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        std::size_t eq = word.find('=');
        std::string name = eq == std::string::npos ? word : word.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        // Each branch below sets these three: the flag that marks the option as given, whether its
        // value was good, and the wording for the error. The values go straight into the settings
        // before the checks, which does no harm, since a failure returns a fresh ParsedLine and
        // drops these.
        bool* given = nullptr;
        bool ok = false;
        const char* shape = "";
        if (name == "tick") {
            given = &s.hasTick;
            long long n = 0;
            ok = readNumber(value, n) == NumberRead::Ok && n >= 0 && n <= 4294967295LL;
            s.tick = static_cast<std::uint32_t>(n);
            shape = "a number 0..4294967295";
        } else if (name == "time") {
            given = &s.hasTime;
            ok = readTime(value, s);
            shape = "a date and time YYYY-MM-DDTHH:MM:SS";
        } else if (name == "work-area") {
            given = &s.hasWorkArea;
            ok = readSize(value, s.workAreaWidth, s.workAreaHeight);
            shape = "WIDTHxHEIGHT, each 1..16384";
        } else if (name == "depth") {
            given = &s.hasDepth;
            long long n = 0;
            ok = readNumber(value, n) == NumberRead::Ok && n >= 1 && n <= 32;
            s.depth = static_cast<int>(n);
            shape = "bits per pixel 1..32";
        } else {
            return failure("launch: unknown option " + quoted(word) +
                           " (tick=, time=, work-area=, depth=)");
        }
        // The order decides which error is shown: a bare "tick" has also failed to read its empty
        // value, but is told that it needs =VALUE. The flag is set last, so it still tells of an
        // earlier word when the repeat is checked.
        if (eq == std::string::npos) return failure("launch: " + name + " needs =VALUE");
        if (*given) return failure("launch: " + name + " given twice");
        if (!ok) return failure("launch: " + name + " must be " + shape + ", not " + quoted(value));
        *given = true;
    }
    return parsed;
}

// Expects values that readArgument has accepted; the table's ranges are what make the narrowing
// casts exact, as with TICK, whose largest value 4294967295 just fits 32 bits. Widening a range in
// the table means checking the field here.
ScriptCommand buildCommand(ScriptCommandKind kind, const Argument (&values)[MAX_ARGS]) {
    ScriptCommand command;
    command.kind = kind;
    switch (kind) {
    case ScriptCommandKind::NewPlayer:
        command.tick = static_cast<std::uint32_t>(values[0].number);
        break;
    case ScriptCommandKind::Puzzle:
        command.puzzle = static_cast<int>(values[0].number);
        break;
    case ScriptCommandKind::Click:
    case ScriptCommandKind::Mouse:
        // readArgument stored the button as 1 for left.
        command.left = values[0].number == 1;
        command.x = static_cast<int>(values[1].number);
        command.y = static_cast<int>(values[2].number);
        break;
    case ScriptCommandKind::Pixel:
    case ScriptCommandKind::Pointer:
        command.x = static_cast<int>(values[0].number);
        command.y = static_cast<int>(values[1].number);
        break;
    case ScriptCommandKind::Wait:
        command.ms = static_cast<std::uint32_t>(values[0].number);
        break;
    case ScriptCommandKind::Screenshot:
    case ScriptCommandKind::ScreenshotWindow:
    case ScriptCommandKind::DialogScreenshot:
    case ScriptCommandKind::ExpectDialog:
    case ScriptCommandKind::Type:
        command.text = values[0].text;
        break;
    case ScriptCommandKind::Press:
    case ScriptCommandKind::Menu:
    case ScriptCommandKind::Char:
        command.id = static_cast<int>(values[0].number);
        break;
    case ScriptCommandKind::Key:
        command.key = values[0].key;
        command.modifiers = values[0].modifiers;
        break;
    // These carry no arguments through here. They are listed in place of a default, so a compiler
    // that warns about unhandled enum values can point out a new kind.
    case ScriptCommandKind::Blank:
    case ScriptCommandKind::Tick:
    case ScriptCommandKind::Dump:
    case ScriptCommandKind::Launch:
    case ScriptCommandKind::DumpDialog:
    case ScriptCommandKind::DumpMenu:
    case ScriptCommandKind::Close:
        break;
    }
    return command;
}

} // namespace

ParsedLine parseScriptLine(std::string_view line, ScriptMode mode) {
    Words split = splitWords(line);
    if (!split.error.empty()) return failure(split.error);
    const std::vector<std::string>& words = split.words;
    // A default ParsedLine is ok with kind Blank, so empty and comment lines succeed.
    if (words.empty()) return {};
    const CommandSpec* command = nullptr;
    for (const CommandSpec& candidate : COMMANDS) {
        // Names match exactly, case included. The loop runs on after a match, so names in the
        // table must be unique: of two equal rows the later would win.
        if (words[0] == candidate.name) command = &candidate;
    }
    if (command == nullptr) return failure("unknown command " + quoted(words[0]));
    std::string name = command->name;
    // Must come before the general test below, which would also catch launch, as its row says
    // Engine, but with a less telling message.
    if (command->kind == ScriptCommandKind::Launch && mode == ScriptMode::Launched)
        return failure("launch: the program is already running");
    if (command->where == Where::Engine && mode == ScriptMode::Launched)
        return failure(name + ": not available after launch");
    if (command->where == Where::Launched && mode == ScriptMode::Engine)
        return failure(name + ": only after launch");
    // Launch leaves here, so the count checks and the argument loop see only counts of 0 to 3.
    if (command->argCount < 0) return parseLaunch(words);
    int given = static_cast<int>(words.size()) - 1;
    if (given < command->argCount) {
        // The number given is also the index of the first one missing: "click left" has 1, so
        // args[1], X, is named.
        return failure(name + ": missing argument " +
                       command->args[static_cast<std::size_t>(given)].name);
    }
    if (given > command->argCount) {
        // The word after the last expected one: for "tick 5" the count is 0 and words[1], the 5,
        // is quoted.
        return failure(name + ": extra argument " +
                       quoted(words[static_cast<std::size_t>(command->argCount) + 1]));
    }
    Argument values[MAX_ARGS] = {};
    for (int i = 0; i < command->argCount; ++i) {
        std::string error;
        auto at = static_cast<std::size_t>(i);
        // Argument i is word i + 1, since the command name is word 0. Arguments are read left to
        // right, so the leftmost bad one is reported.
        if (!readArgument(*command, command->args[at], words[at + 1], values[i], error)) {
            return failure(error);
        }
    }
    ParsedLine parsed;
    parsed.command = buildCommand(command->kind, values);
    return parsed;
}
