// The PalmDoc compressor of the content compiler. Host-side only: the reader never compresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class PalmDocParse {
  kOptimal,  // the cheapest token sequence over the real token costs (dynamic programming)
  kGreedy,   // the longest match at each position; kept as the benchmark's baseline
};

// Compresses `length` bytes into PalmDoc tokens that PalmDocDecode turns back into them.
std::vector<uint8_t> PalmDocCompress(const uint8_t* data, size_t length,
                                     PalmDocParse parse = PalmDocParse::kOptimal);
