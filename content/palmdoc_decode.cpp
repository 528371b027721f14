// The PalmDoc decoder. One forward pass: the bounds of each token are checked once per token,
// and the byte loops inside a token run without further checks.
#include "content/palmdoc_decode.h"

#include <cstring>

PalmDocResult PalmDocDecode(const uint8_t* in, size_t inLength, uint8_t* out, size_t outLength) {
  size_t i = 0;
  size_t o = 0;
  while (o < outLength && i < inLength) {
    const unsigned c = in[i++];
    if (c >= 0x01 && c <= 0x08) {
      // A run of c literal bytes, cut at the end of the output.
      size_t n = c;
      if (n > outLength - o) n = outLength - o;
      if (n > inLength - i) return {kPalmDocMalformed, o};
      std::memcpy(out + o, in + i, n);
      i += n;
      o += n;
    } else if (c < 0x80) {
      out[o++] = static_cast<uint8_t>(c);
    } else if (c < 0xC0) {
      if (i >= inLength) return {kPalmDocMalformed, o};
      const unsigned w = (c << 8) | in[i++];
      const size_t distance = (w >> 3) & 0x7FF;
      size_t length = (w & 7) + 3;
      if (distance == 0 || distance > o) return {kPalmDocMalformed, o};
      if (length > outLength - o) length = outLength - o;
      const uint8_t* from = out + o - distance;
      uint8_t* to = out + o;
      if (distance >= length) {
        std::memcpy(to, from, length);
      } else {
        // Overlapping copy: each byte may be one written by this same reference.
        for (size_t k = 0; k < length; ++k) to[k] = from[k];
      }
      o += length;
    } else {
      out[o++] = 0x20;
      // When the space fills the output, the second byte is dropped.
      if (o < outLength) out[o++] = static_cast<uint8_t>(c ^ 0x80);
    }
  }
  return {o == outLength ? kPalmDocComplete : kPalmDocShort, o};
}
