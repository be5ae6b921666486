// A small raw-DEFLATE decoder for the resources the program carries compressed. The game's own
// rather than zlib's: the browser build has no zlib to link, and decoding is all it needs.
#include "platform/inflate.h"

#include <array>
#include <cstdint>

namespace {
// Decodes a raw DEFLATE stream held whole in memory. inflateRaw reads a three-bit header for each
// block and passes one Reader and the output vector to the decoder for that block type; fixed and
// dynamic blocks prepare their Huffman tables and then share codes for the symbol loop. The output
// doubles as the history that matches copy from, so blocks must be decoded in order into the same
// vector. Errors come back as false, and what was decoded before them stays in the vector.
constexpr int MAX_BITS = 15;

struct Reader {
    const unsigned char* in;
    std::size_t size;
    std::size_t at = 0;
    // Bits loaded but not yet used, the lowest next. A byte is loaded only when a request needs
    // it, so fewer than 8 are left after a successful take.
    std::uint32_t bits = 0;
    int count = 0;
    bool failed = false;

    int bit() { return take(1); }
    // n bits, the first read the lowest.
    int take(int n) {
        // With n at most 13 in this decoder, count peaks at 12 + 8 = 20, within the 32 bits. A
        // request for 0 bits loads nothing and gives 0.
        while (count < n) {
            if (at >= size) {
                // The 0 returned here looks like data, so callers must test failed before using a
                // value.
                failed = true;
                return 0;
            }
            bits |= static_cast<std::uint32_t>(in[at++]) << count;
            count += 8;
        }
        int v = static_cast<int>(bits & ((1u << n) - 1));
        bits >>= n;
        count -= n;
        return v;
    }
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Code {
    std::array<short, MAX_BITS + 1> counts{};
    std::array<short, 320> symbols{};
};

// False for a set of lengths that over-subscribes the code.
bool build(Code& code, const short* lengths, int n) {
    code.counts.fill(0);
    for (int i = 0; i < n; ++i)
        code.counts[lengths[i]]++;
    if (code.counts[0] == n) return true; // no codes: only an error if one is read
    int left = 1;
    for (int len = 1; len <= MAX_BITS; ++len) {
        // left is how many codes of this length are still free. Three codes of length 1 give 2 - 3
        // = -1 and are refused. Codes left over at the end are accepted; decode gives -1 if one is
        // read.
        left = left * 2 - code.counts[len];
        if (left < 0) return false;
    }
    // Where the symbols of each length start. Lengths 2, 1, 2 for symbols 0, 1, 2 give offsets 0
    // and 1 and the order 1, 0, 2.
    std::array<short, MAX_BITS + 2> offsets{};
    for (int len = 1; len < MAX_BITS; ++len)
        offsets[len + 1] = offsets[len] + code.counts[len];
    for (int i = 0; i < n; ++i)
        if (lengths[i]) code.symbols[offsets[lengths[i]]++] = static_cast<short>(i);
    return true;
}

// The next symbol, or -1 for a code that is not in the table (or the input ended).
int decode(Reader& r, const Code& code) {
    // first is the lowest code of the current length, index the place of its symbol. With lengths
    // 2, 1, 2 the bits 1, 1 find nothing at length 1; at length 2 value is 3, first 2 and index 1,
    // so symbols[2] is taken.
    int value = 0, first = 0, index = 0;
    for (int len = 1; len <= MAX_BITS; ++len) {
        value |= r.bit();
        if (r.failed) return -1;
        int count = code.counts[len];
        if (value - count < first) return code.symbols[index + (value - first)];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return -1;
}

// Indexed by symbol - 257: symbol 265 has index 8, base 11 and one extra bit, so it means 11 or
// 12.
constexpr short LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr short LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr short DIST_BASE[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                 33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr short DIST_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                  6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool codes(Reader& r, std::vector<unsigned char>& out, const Code& lit, const Code& dist) {
    for (;;) {
        int sym = decode(r, lit);
        if (sym < 0) return false;
        if (sym < 256) {
            out.push_back(static_cast<unsigned char>(sym));
        } else if (sym == 256) {
            return true;
        } else {
            sym -= 257;
            if (sym >= 29) return false;
            int length = LENGTH_BASE[sym] + r.take(LENGTH_EXTRA[sym]);
            int d = decode(r, dist);
            if (d < 0 || d >= 30) return false;
            std::size_t back = static_cast<std::size_t>(DIST_BASE[d] + r.take(DIST_EXTRA[d]));
            // A take that ran out of input gave 0, so failed is tested before the distance is
            // used. A distance reaching before the start of the output is refused.
            if (r.failed || back > out.size()) return false;
            std::size_t from = out.size() - back;
            // Byte by byte, because a match may overlap what it is writing: distance 1 and length
            // 4 repeat the last byte four times.
            for (int i = 0; i < length; ++i)
                out.push_back(out[from + static_cast<std::size_t>(i)]);
        }
    }
}

bool fixedBlock(Reader& r, std::vector<unsigned char>& out) {
    static Code lit, dist;
    static bool ready = false;
    if (!ready) {
        short lengths[288];
        for (int i = 0; i < 144; ++i)
            lengths[i] = 8;
        for (int i = 144; i < 256; ++i)
            lengths[i] = 9;
        for (int i = 256; i < 280; ++i)
            lengths[i] = 7;
        for (int i = 280; i < 288; ++i)
            lengths[i] = 8;
        // Symbols 286 and 287 take part only to give the others their right codes; codes refuses
        // them if they are read.
        build(lit, lengths, 288);
        for (int i = 0; i < 30; ++i)
            lengths[i] = 5;
        build(dist, lengths, 30);
        ready = true;
    }
    return codes(r, out, lit, dist);
}

bool dynamicBlock(Reader& r, std::vector<unsigned char>& out) {
    static constexpr int ORDER[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                      11, 4,  12, 3, 13, 2, 14, 1, 15};
    int nlen = r.take(5) + 257, ndist = r.take(5) + 1, ncode = r.take(4) + 4;
    // At most 286 + 30 = 316 lengths, which the array of 320 holds.
    if (r.failed || nlen > 286 || ndist > 30) return false;
    short lengths[320] = {};
    for (int i = 0; i < ncode; ++i)
        lengths[ORDER[i]] = static_cast<short>(r.take(3));
    Code lencode;
    // lencode must be built before the loop below overwrites these 19 entries with the real
    // lengths.
    if (r.failed || !build(lencode, lengths, 19)) return false;
    int index = 0;
    // Both sets of lengths are read as one run, so a repeat may cross from the literals into the
    // distances.
    while (index < nlen + ndist) {
        int sym = decode(r, lencode);
        if (sym < 0) return false;
        if (sym < 16) {
            lengths[index++] = static_cast<short>(sym);
            continue;
        }
        short repeat = 0;
        int times = 0;
        if (sym == 16) {
            if (index == 0) return false;
            repeat = lengths[index - 1];
            times = 3 + r.take(2);
        } else if (sym == 17) {
            times = 3 + r.take(3);
        } else {
            times = 11 + r.take(7);
        }
        if (r.failed || index + times > nlen + ndist) return false;
        while (times--)
            lengths[index++] = repeat;
    }
    if (lengths[256] == 0) return false; // no end-of-block code
    Code lit, dist;
    if (!build(lit, lengths, nlen) || !build(dist, lengths + nlen, ndist)) return false;
    return codes(r, out, lit, dist);
}

bool storedBlock(Reader& r, std::vector<unsigned char>& out) {
    // Stored data starts on a byte boundary. If the header's three bits came from a fresh byte,
    // the other five are dropped here; a whole byte is never waiting.
    r.bits = 0;
    r.count = 0; // the rest of the byte
    if (r.at + 4 > r.size) return false;
    unsigned len = r.in[r.at] | (r.in[r.at + 1] << 8);
    unsigned nlen = r.in[r.at + 2] | (r.in[r.at + 3] << 8);
    r.at += 4;
    // The second length must be the first with its bits inverted: 0x0005 goes with 0xFFFA.
    if (len != (~nlen & 0xFFFFu) || r.at + len > r.size) return false;
    out.insert(out.end(), r.in + r.at, r.in + r.at + len);
    r.at += len;
    return true;
}
} // namespace

bool inflateRaw(const unsigned char* in, std::size_t size, std::vector<unsigned char>& out) {
    Reader r{in, size};
    int last = 0;
    do {
        last = r.bit();
        int type = r.take(2);
        if (r.failed) return false;
        bool ok = type == 0   ? storedBlock(r, out)
                  : type == 1 ? fixedBlock(r, out)
                  : type == 2 ? dynamicBlock(r, out)
                              : false;
        if (!ok || r.failed) return false;
    } while (!last);
    return true;
}
