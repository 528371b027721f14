// The PalmDoc decoder as a pure function over (pointer, length): no heap, no device layer, so
// the content compiler, the fuzzer and the benchmarks call it exactly as the reader does.
// It never reads outside the compressed bytes and never writes outside the output.
#pragma once

#include <cstddef>
#include <cstdint>

enum PalmDocOutcome : uint8_t {
  kPalmDocComplete,   // the output was filled (any compressed bytes left over are ignored)
  kPalmDocShort,      // the compressed bytes ran out before the output was full
  kPalmDocMalformed,  // a token broke the format: distance 0 or beyond the output produced so
                      // far, or a literal run or back reference running past the input
};

struct PalmDocResult {
  PalmDocOutcome Outcome;
  size_t Produced;  // bytes written to the output
};

// Decodes `in` into exactly `out_length` bytes at `out`. Back references copy front to back, so a
// distance smaller than the length repeats the bytes just written.
PalmDocResult PalmDocDecode(const uint8_t* in, size_t in_length, uint8_t* out, size_t out_length);
