// Any bytes as script lines, in both modes: the parser never crashes, and a line it rejects
// always says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/quorb-script/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (ScriptMode mode : {ScriptMode::Engine, ScriptMode::Launched}) {
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            ParsedLine parsed = parseScriptLine(text.substr(start, end - start), mode);
            if (!parsed.ok && parsed.error.empty()) std::abort();
            start = end + 1;
        }
    }
    return 0;
}
