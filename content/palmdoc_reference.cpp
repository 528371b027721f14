// The token table read literally: every branch copies one byte per step and checks both ends
// before each byte.
#include "content/palmdoc_reference.h"

PalmDocResult PalmDocDecodeByteLoop(const uint8_t* in, size_t in_length, uint8_t* out,
                                    size_t out_length) {
  size_t i = 0;
  size_t o = 0;
  while (o < out_length && i < in_length) {
    const unsigned c = in[i++];
    if (c >= 0x01 && c <= 0x08) {
      // A run cut at the end of the output must still lie whole inside the input.
      const size_t n = c < out_length - o ? c : out_length - o;
      if (n > in_length - i) return {kPalmDocMalformed, o};
      for (size_t k = 0; k < n; ++k) out[o++] = in[i++];
    } else if (c < 0x80) {
      out[o++] = static_cast<uint8_t>(c);
    } else if (c < 0xC0) {
      if (i >= in_length) return {kPalmDocMalformed, o};
      const unsigned w = (c << 8) | in[i++];
      const size_t distance = (w >> 3) & 0x7FF;
      const size_t length = (w & 7) + 3;
      if (distance == 0 || distance > o) return {kPalmDocMalformed, o};
      for (size_t k = 0; k < length && o < out_length; ++k) {
        out[o] = out[o - distance];
        ++o;
      }
    } else {
      out[o++] = 0x20;
      if (o < out_length) out[o++] = static_cast<uint8_t>(c ^ 0x80);
    }
  }
  return {o == out_length ? kPalmDocComplete : kPalmDocShort, o};
}
