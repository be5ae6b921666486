// The movie reader: fixed 32-byte text records "00000 KIND A1 A2 A3 A4" with CR LF, a kind-4
// record followed by its page of text. Anything else stops the reading at that record.
#include "movie/movie_reader.h"

#include <cstdio>

#include "players/player_files.h"

namespace {

// The blanks between the six fields and where each field starts.
constexpr int FIELD_STARTS[] = {0, 6, 11, 16, 21, 26};
// Start plus width gives the byte after each field: a blank for the first five, and 26 + 4 = 30
// for the last, where the CR LF fills bytes 30 and 31 of the 32.
constexpr int FIELD_WIDTHS[] = {5, 4, 4, 4, 4, 4};
constexpr int FIELDS = 6;

// Both values are passed even when the format has one %ld, since snprintf ignores surplus
// arguments. Text beyond 119 characters is cut.
std::string formatted(const char* format, long a, long b = 0) {
    char text[120];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

// Digits only, so a sign or padding blank fails and no field can be negative. The widest field,
// five digits, stops at 99999, far from overflow. The record must already hold start + width
// characters, as nothing here checks its length.
bool digitsAt(std::string_view record, int start, int width, int& value) {
    value = 0;
    for (int i = start; i < start + width; ++i) {
        char c = record[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The six fields of one record, or false when its layout is not the recorder's.
bool recordFields(std::string_view record, int fields[FIELDS]) {
    for (int f = 0; f < FIELDS; ++f) {
        if (!digitsAt(record, FIELD_STARTS[f], FIELD_WIDTHS[f], fields[f])) return false;
        int blank = FIELD_STARTS[f] + FIELD_WIDTHS[f];
        if (f + 1 < FIELDS && record[static_cast<std::size_t>(blank)] != ' ') return false;
    }
    return record[30] == '\r' && record[31] == '\n';
}

bool validPart(int part) {
    return part == PART_TOP || part == PART_RIGHT || part == PART_BOTTOM || part == PART_LEFT ||
           part == PART_CENTRE;
}

// Splits a page into its five CR LF lines; false when it is not exactly five such lines.
bool pageLines(std::string_view text, std::string lines[COMMENTARY_LINES]) {
    // Empty lines count, so the shortest page is five bare CR LF pairs, 10 bytes.
    std::size_t at = 0;
    for (int i = 0; i < COMMENTARY_LINES; ++i) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string_view::npos) return false;
        std::string_view line = text.substr(at, end - at);
        // The search stops at the first CR LF pair, so a CR or LF still inside the line is a stray
        // one: "a\r\r\n" gives the line "a\r" and is refused.
        if (line.size() > static_cast<std::size_t>(COMMENTARY_LINE_MAX) ||
            line.find_first_of("\r\n") != std::string_view::npos)
            return false;
        lines[i] = std::string(line);
        at = end + 2;
    }
    // Text left over after the fifth line fails the page too.
    return at == text.size();
}

// One record at `offset`: fills it and says how many bytes it took, or gives the problem.
std::string readRecord(std::string_view bytes, std::size_t offset, MovieRecord& out,
                       std::size_t& taken) {
    // The offset must not exceed the size, or this unsigned subtraction wraps; the loop in
    // readMovieEvents guarantees it.
    std::size_t left = bytes.size() - offset;
    if (left < static_cast<std::size_t>(EVENT_RECORD_BYTES))
        return formatted("the record is cut short: %ld of 32 bytes", static_cast<long>(left));
    std::string_view record = bytes.substr(offset, EVENT_RECORD_BYTES);
    int f[FIELDS];
    if (!recordFields(record, f)) return "the record is not six numbers in the recorder's layout";
    out.offset = static_cast<long>(offset);
    out.kind = f[1];
    taken = EVENT_RECORD_BYTES;
    switch (out.kind) {
    case EVENT_POINTER:
        // Upper bounds are enough, because digitsAt never yields a negative number.
        if (f[2] > 3 || f[3] > 3)
            return formatted("the pointer mark names cell (%ld, %ld), off the board", f[2], f[3]);
        // markPoint would quietly treat an unknown part as the centre, so it is refused here.
        if (!validPart(f[4])) return formatted("the pointer mark names cell part %ld", f[4]);
        out.column = f[2];
        out.row = f[3];
        out.part = f[4];
        return {};
    case EVENT_KEY:
        if (f[2] > 255) return formatted("the key code %ld is not a character", f[2]);
        out.code = f[2];
        return {};
    case EVENT_COMMENTARY: {
        int length = f[2];
        if (length < COMMENTARY_BYTES_MIN || length > COMMENTARY_BYTES_MAX)
            return formatted("the commentary length %ld is outside 10..505", length);
        // At least 32 bytes are left by now, so the subtraction cannot wrap. With 60 left, a page
        // of 30 is refused because only 28 follow the record.
        if (static_cast<std::size_t>(length) > left - EVENT_RECORD_BYTES)
            return formatted("the commentary of %ld bytes runs past the end of the file", length);
        std::string_view text =
            bytes.substr(offset + EVENT_RECORD_BYTES, static_cast<std::size_t>(length));
        if (!pageLines(text, out.lines)) return "the commentary is not five lines";
        // The page counts as part of its record: a 10-byte page makes 42 bytes taken, which puts
        // the next offset on the following record.
        taken += static_cast<std::size_t>(length);
        return {};
    }
    default:
        return formatted("the record kind %ld is not a mark, a key or a commentary", out.kind);
    }
}

} // namespace

// Records before a bad one are kept, and reading does not resume after it, since the next record's
// start is then unknown. Each good record takes at least 32 bytes, so the loop ends. Empty input
// gives no records and no damage.
MovieEvents readMovieEvents(std::string_view bytes) {
    MovieEvents events;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        MovieRecord record;
        std::size_t taken = 0;
        std::string problem = readRecord(bytes, offset, record, taken);
        if (!problem.empty()) {
            events.damaged = true;
            events.errorOffset = static_cast<long>(offset);
            events.error = problem;
            break;
        }
        events.records.push_back(std::move(record));
        offset += taken;
    }
    return events;
}

std::string movieHeaderProblem(std::string_view bytes) {
    if (bytes.size() != static_cast<std::size_t>(PLAYER_PROFILE_BYTES))
        return formatted("the header is %ld bytes, not 556", static_cast<long>(bytes.size()));
    // The check receives a bare pointer, so the size has to be settled first.
    if (!profileBytesPlausible(reinterpret_cast<const unsigned char*>(bytes.data())))
        return "the header holds values no game of Quorb saves";
    // The settings block's eighth word is boardTop (little-endian, signed).
    const auto* top = reinterpret_cast<const unsigned char*>(bytes.data()) + PUZZLE_STATE_BYTES + 28;
    // Assembled unsigned so that the top byte can reach the sign bit: four FF bytes give -1, which
    // the range check refuses.
    std::int32_t boardTop = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(top[0]) | static_cast<std::uint32_t>(top[1]) << 8 |
        static_cast<std::uint32_t>(top[2]) << 16 | static_cast<std::uint32_t>(top[3]) << 24);
    // createMovieWindow adds this value to the window's height, so it is bounded before a window
    // is made.
    if (boardTop < 0 || boardTop > MOVIE_BOARD_TOP_MAX)
        return formatted("the header puts the board %ld pixels down its window; a movie's board "
                         "stands 0 to %ld pixels down",
                         boardTop, MOVIE_BOARD_TOP_MAX);
    return {};
}

std::uint32_t movieSeed(std::string_view header) {
    // FNV-1a over the bytes, folded to a positive seed.
    std::uint32_t hash = 2166136261u;
    for (char c : header) {
        // Without the cast, a byte of 128 or more could be sign-extended and flip the upper 24
        // bits as well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Clearing the top bit keeps the seed positive as a signed number, and setting the lowest
    // keeps it from being zero.
    return (hash & 0x7FFFFFFFu) | 1u;
}

std::string keyCapText(int code) {
    // Named keys come first because 8, 9 and 13 also lie in the Ctrl range below.
    switch (code) {
    case 8:
        return "Backspace";
    case 9:
        return "Tab";
    case 13:
        return "Return";
    case 27:
        return "Esc";
    case 32:
        return "Space";
    default:
        break;
    }
    // Code 3 gives 'A' + 2, "Ctrl+C".
    if (code >= 1 && code <= 26) return std::string("Ctrl+") + static_cast<char>('A' + code - 1);
    // Of the codes a record can carry, 0, 28 to 31 and 127 end up here, shown as "#28" for
    // example.
    if (code < 32 || code == 127) return formatted("#%ld", code);
    return std::string(1, static_cast<char>(code));
}
