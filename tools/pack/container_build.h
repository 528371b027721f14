// Building one content container from a stream: compress, decode again with the reader's own
// decoder and compare, then lay out the header and the padding. Host-side only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pack/palmdoc_compress.h"

// False with a message when the stream is empty or too long for the 16-bit lengths, or when
// decoding the compressed bytes does not give the stream back.
bool BuildContainer(const std::vector<uint8_t>& stream, unsigned tag1, unsigned tag2,
                    std::vector<uint8_t>* container, std::string* error,
                    PalmDocParse parse = PalmDocParse::kOptimal);

// Decodes a container's bytes with the checks the reader makes; false with a message.
bool OpenContainer(const std::vector<uint8_t>& container, std::vector<uint8_t>* stream,
                   std::string* error);
