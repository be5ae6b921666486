// Any bytes as a movie: the first 556 as its header, all of them as its event file. The reader
// never crashes, never reads past the bytes, and every record it hands on holds values the player
// can act on; when it finds nothing wrong it has read every byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "movie/movie_reader.h"
#include "players/player_files.h"

namespace {
bool recordUsable(const MovieRecord& r) {
    switch (r.kind) {
    case EVENT_POINTER:
        return r.column >= 0 && r.column <= 3 && r.row >= 0 && r.row <= 3 && r.part >= 0 &&
               r.part <= 5 && r.part != 4;
    case EVENT_KEY:
        return r.code >= 0 && r.code <= 255;
    case EVENT_COMMENTARY:
        for (const std::string& line : r.lines)
            if (line.size() > static_cast<std::size_t>(COMMENTARY_LINE_MAX)) return false;
        return true;
    default:
        return false;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string headerProblem =
        movieHeaderProblem(bytes.substr(0, std::min<std::size_t>(size, PLAYER_PROFILE_BYTES)));
    if (size < static_cast<std::size_t>(PLAYER_PROFILE_BYTES) && headerProblem.empty())
        std::abort();

    MovieEvents events = readMovieEvents(bytes);
    long last = -1;
    for (const MovieRecord& r : events.records) {
        if (r.offset <= last || r.offset + EVENT_RECORD_BYTES > static_cast<long>(size))
            std::abort();
        if (!recordUsable(r)) std::abort();
        last = r.offset;
    }
    if (events.damaged) {
        if (events.error.empty() || events.errorOffset < 0 ||
            events.errorOffset >= static_cast<long>(size) || events.errorOffset <= last)
            std::abort();
    } else if (!events.records.empty()) {
        // Nothing wrong: the last record (and its page) ends exactly at the end.
        const MovieRecord& r = events.records.back();
        std::size_t end = static_cast<std::size_t>(r.offset) + EVENT_RECORD_BYTES;
        if (r.kind == EVENT_COMMENTARY)
            for (const std::string& line : r.lines)
                end += line.size() + 2;
        if (end != size) std::abort();
    } else if (size != 0) {
        std::abort();
    }
    for (int code = 0; code < 256; code += 51)
        if (keyCapText(code).empty()) std::abort();
    return 0;
}
