// Reversible reorderings of a bitmap's or a sound's bytes, done by quorb-embed before it stores
// a resource and undone when the resource is first found: they leave the bytes' number alone
// and make them compress far better, under DEFLATE in the program and under brotli on the web.
#pragma once

#include <vector>

// A 24-bit bitmap's rows and a 16-bit PCM sound's samples become differences from their
// neighbours; any other file is left as it is. False if it was left as it is.
bool filterResource(std::vector<unsigned char>& bytes);
// Gives back the bytes filterResource was given. False if they are of no kind it filters.
bool unfilterResource(std::vector<unsigned char>& bytes);
