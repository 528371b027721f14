// The header checks of a container body (the bytes after offset 6), pure so that the content
// compiler and the fuzzer use the checks the loader uses.
#pragma once

#include <cstddef>
#include <cstdint>

// LoadContent's status codes.
enum ContentStatus : int {
  kContentNoResource = 1,   // no RCDATA resource with the number n + 1000
  kContentNoBytes = 2,      // size 0, not loadable, or the result block not allocated
  kContentBadHeader = 3,    // body length below 5, compressed length 0 or past the body
  kContentEmpty = 4,        // decompressed length 0
  kContentBufferError = 5,  // the compressed bytes did not give exactly the decompressed length
};

struct ContainerBody {
  const uint8_t* Compressed;
  size_t CompressedLength;
  size_t DecompressedLength;
};

// Reads the two length words of a body of `bodyLength` bytes. Yields 0, or kContentBadHeader
// when the body is shorter than 5 bytes, the compressed length is 0, or the compressed bytes
// would run past the body (the header's words are outside input and bound every read).
int ContainerParseBody(const uint8_t* body, size_t body_length, ContainerBody* out);
