// The PalmDoc decoder in its plainest form: one token at a time, one byte copied at a time.
// Not used by the reader; it is the yardstick the fast decoder (content/palmdoc_decode.h) is
// tested against, byte for byte and outcome for outcome, and measured against.
#pragma once

#include <cstddef>
#include <cstdint>

#include "content/palmdoc_decode.h"

// The same contract as PalmDocDecode.
PalmDocResult PalmDocDecodeByteLoop(const uint8_t* in, size_t in_length, uint8_t* out,
                                    size_t out_length);
