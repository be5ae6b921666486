// Any bytes as the text the script runner prints (a typed name, a dialog's text, a file's name)
// and as the words it quotes in an error line: every printed line is one line of valid JSON
// holding the same characters, and an error line's quote is short, with no control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/quorb-script/script_parser.h"
#include "tools/quorb-script/script_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream out;
    setReportStream(out);
    Json line;
    line["event"] = "file";
    line["name"] = text;
    line["lines"] = Json::array({text, "plain"});
    reportLine(line);
    std::string printed = out.str();
    if (printed.empty() || printed.back() != '\n') std::abort();
    if (printed.find('\n') != printed.size() - 1) std::abort();
    Json back = Json::parse(printed, nullptr, false);
    if (back.is_discarded() || back["event"] != "file" || !back["name"].is_string()) std::abort();
    // Each byte is one character, or one UTF-8 sequence kept as it was: never fewer characters.
    if (back["name"].get<std::string>().size() < text.size()) std::abort();

    std::string quoted = quotedInput(text);
    if (quoted.size() > 4 * QUOTED_MAX + 8) std::abort();
    for (unsigned char c : quoted)
        if (c < 0x20 || c == 0x7F) std::abort();
    return 0;
}
