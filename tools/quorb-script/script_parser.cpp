#include "tools/quorb-script/script_parser.h"

#include <array>
#include <vector>

namespace {

enum class ArgType {
    Number, // a decimal integer in min..max
    Point,  // a board coordinate, 0..395
    Button, // left or right
};

struct ArgSpec {
    const char* name;
    ArgType type;
    long long min;
    long long max;
};

constexpr int MAX_ARGS = 3;

struct CommandSpec {
    const char* name;
    ScriptCommandKind kind;
    int argCount;
    std::array<ArgSpec, MAX_ARGS> args;
};

// A new command is one more row here and one more case in the runner.
constexpr CommandSpec COMMANDS[] = {
    {"new-player", ScriptCommandKind::NewPlayer, 1, {{{"TICK", ArgType::Number, 0, 4294967295LL}}}},
    {"puzzle", ScriptCommandKind::Puzzle, 1, {{{"N", ArgType::Number, 0, 21}}}},
    {"click",
     ScriptCommandKind::Click,
     3,
     {{{"BUTTON", ArgType::Button, 0, 1},
       {"X", ArgType::Point, 0, SCRIPT_BOARD_SIZE - 1},
       {"Y", ArgType::Point, 0, SCRIPT_BOARD_SIZE - 1}}}},
    {"tick", ScriptCommandKind::Tick, 0, {}},
    {"dump", ScriptCommandKind::Dump, 0, {}},
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string_view> splitWords(std::string_view line) {
    std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

enum class NumberRead { Ok, NotANumber, TooLong };

// Plain decimal, an optional minus sign; more than 18 digits is out of any range we take.
NumberRead readNumber(std::string_view word, long long& value) {
    std::size_t i = 0;
    bool negative = false;
    if (word.size() > 1 && word[0] == '-') {
        negative = true;
        i = 1;
    }
    if (i == word.size()) return NumberRead::NotANumber;
    for (std::size_t j = i; j < word.size(); ++j) {
        if (word[j] < '0' || word[j] > '9') return NumberRead::NotANumber;
    }
    if (word.size() - i > 18) return NumberRead::TooLong;
    value = 0;
    for (; i < word.size(); ++i)
        value = value * 10 + (word[i] - '0');
    if (negative) value = -value;
    return NumberRead::Ok;
}

std::string quoted(std::string_view word) {
    return "'" + std::string(word) + "'";
}

std::string rangeText(const ArgSpec& spec) {
    return std::to_string(spec.min) + ".." + std::to_string(spec.max);
}

// Checks one argument; on success value holds it (the button as 1 left, 0 right).
bool readArgument(const CommandSpec& command, const ArgSpec& spec, std::string_view word,
                  long long& value, std::string& error) {
    std::string prefix = std::string(command.name) + ": ";
    if (spec.type == ArgType::Button) {
        if (word == "left") {
            value = 1;
            return true;
        }
        if (word == "right") {
            value = 0;
            return true;
        }
        error = prefix + spec.name + " must be left or right, not " + quoted(word);
        return false;
    }
    NumberRead read = readNumber(word, value);
    if (read == NumberRead::NotANumber) {
        error = prefix + spec.name + " is not a number: " + quoted(word);
        return false;
    }
    if (read == NumberRead::TooLong || value < spec.min || value > spec.max) {
        if (spec.type == ArgType::Point) {
            error = prefix + "point off the board (" + rangeText(spec) + "): " + spec.name + " = " +
                    std::string(word);
        } else {
            error =
                prefix + spec.name + " out of range " + rangeText(spec) + ": " + std::string(word);
        }
        return false;
    }
    return true;
}

ScriptCommand buildCommand(ScriptCommandKind kind, const long long (&values)[MAX_ARGS]) {
    ScriptCommand command;
    command.kind = kind;
    switch (kind) {
    case ScriptCommandKind::NewPlayer:
        command.tick = static_cast<std::uint32_t>(values[0]);
        break;
    case ScriptCommandKind::Puzzle:
        command.puzzle = static_cast<int>(values[0]);
        break;
    case ScriptCommandKind::Click:
        command.left = values[0] == 1;
        command.x = static_cast<int>(values[1]);
        command.y = static_cast<int>(values[2]);
        break;
    case ScriptCommandKind::Blank:
    case ScriptCommandKind::Tick:
    case ScriptCommandKind::Dump:
        break;
    }
    return command;
}

ParsedLine failure(std::string error) {
    ParsedLine parsed;
    parsed.ok = false;
    parsed.error = std::move(error);
    return parsed;
}

} // namespace

ParsedLine parseScriptLine(std::string_view line) {
    std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) return {};
    const CommandSpec* command = nullptr;
    for (const CommandSpec& candidate : COMMANDS) {
        if (words[0] == candidate.name) command = &candidate;
    }
    if (command == nullptr) return failure("unknown command " + quoted(words[0]));
    int given = static_cast<int>(words.size()) - 1;
    if (given < command->argCount) {
        return failure(std::string(command->name) + ": missing argument " +
                       command->args[static_cast<std::size_t>(given)].name);
    }
    if (given > command->argCount) {
        return failure(std::string(command->name) + ": extra argument " +
                       quoted(words[static_cast<std::size_t>(command->argCount) + 1]));
    }
    long long values[MAX_ARGS] = {};
    for (int i = 0; i < command->argCount; ++i) {
        std::string error;
        auto at = static_cast<std::size_t>(i);
        if (!readArgument(*command, command->args[at], words[at + 1], values[i], error)) {
            return failure(error);
        }
    }
    ParsedLine parsed;
    parsed.command = buildCommand(command->kind, values);
    return parsed;
}
