// Raw DEFLATE (RFC 1951) decoding, for the resources the program carries compressed.
#pragma once

#include <cstddef>
#include <vector>

// Appends the decoded bytes to out; false for input that is not a whole, valid stream.
bool inflateRaw(const unsigned char* in, std::size_t size, std::vector<unsigned char>& out);
