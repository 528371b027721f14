// The PalmDoc decoder. One forward pass in two loops: a fast one while every token fits whole,
// with no cuts to check, and a careful one for the last tokens before either end.
#include "content/palmdoc_decode.h"

#include <cstring>

namespace {

constexpr size_t kMaxToken = 10;  // the most bytes one token writes
constexpr size_t kFastMargin = 16;

}  // namespace

PalmDocResult PalmDocDecode(const uint8_t* in, size_t inLength, uint8_t* out, size_t outLength) {
  size_t i = 0;
  size_t o = 0;
  // Far from both ends no token can be cut, so the copies have fixed sizes the compiler inlines
  // (bytes written past a short token are overwritten by the next ones).
  while (outLength - o >= kFastMargin && inLength - i >= kFastMargin) {
    const unsigned c = in[i++];
    if (c >= 0x09 && c < 0x80) {
      out[o++] = static_cast<uint8_t>(c);
    } else if (c >= 0xC0) {
      out[o] = 0x20;
      out[o + 1] = static_cast<uint8_t>(c ^ 0x80);
      o += 2;
    } else if (c >= 0x80) {
      const unsigned w = (c << 8) | in[i++];
      const size_t distance = (w >> 3) & 0x7FF;
      const size_t length = (w & 7) + 3;
      if (distance == 0 || distance > o) return {kPalmDocMalformed, o};
      const uint8_t* from = out + o - distance;
      uint8_t* to = out + o;
      if (distance >= kMaxToken) {
        std::memcpy(to, from, kMaxToken);
      } else {
        for (size_t k = 0; k < length; ++k) to[k] = from[k];
      }
      o += length;
    } else if (c == 0) {
      out[o++] = 0;
    } else {
      std::memcpy(out + o, in + i, 8);
      i += c;
      o += c;
    }
  }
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
      // Front to back: with a distance below the length each byte may be one just written.
      for (size_t k = 0; k < length; ++k) to[k] = from[k];
      o += length;
    } else {
      out[o++] = 0x20;
      // When the space fills the output, the second byte is dropped.
      if (o < outLength) out[o++] = static_cast<uint8_t>(c ^ 0x80);
    }
  }
  return {o == outLength ? kPalmDocComplete : kPalmDocShort, o};
}
