// The PalmDoc decoder. One forward pass in two loops: a fast one while every token fits whole,
// with no cuts to check, and a careful one for the last tokens before either end.
//
// In text a literal is as likely to be followed by a back reference as by another literal, a
// jump the processor cannot predict. So each step of the fast loop copies the literals up to the
// next other token in one go (8 input bytes stored whole, the count of literals found from their
// high bits) and then takes that one token: a back reference or a space pair, both on one path
// without a jump between them; runs and close references are rare and predicted.
#include "content/palmdoc_decode.h"

#include <cstring>

namespace {

constexpr size_t kMaxToken = 10;    // the most bytes one token writes
constexpr size_t kFastMargin = 32;  // a step writes at most 8 literals and one token
constexpr uint64_t kEachByte = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x80 * kEachByte;

inline uint64_t Load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// The number of literal tokens at the start of `w` (its first byte lowest), at most 7. A byte
// from 0x80 up ends them; so does a run (0x01 to 0x08), which is rare enough to be checked after
// the fact, off the path the next step waits for.
inline size_t LeadingLiterals(uint64_t w) {
  size_t n = static_cast<size_t>(__builtin_ctzll((w & kHighBits) | (uint64_t{0x80} << 56))) / 8;
  const uint64_t low = w & ~kHighBits;
  const uint64_t below9 = ~((low | kHighBits) - 9 * kEachByte) & kHighBits;
  const uint64_t nonzero = ((low + (0x7F * kEachByte)) | low) & kHighBits;
  const uint64_t runs = below9 & nonzero & ~w & ((uint64_t{1} << (8 * n)) - 1);
  if (__builtin_expect(runs != 0, 0)) n = static_cast<size_t>(__builtin_ctzll(runs)) / 8;
  return n;
}

// The 8 bytes a space token stores: the space, c XOR 0x80, then zeros.
inline uint64_t SpacePair(unsigned c) {
  const uint64_t pair = 0x20 | ((c ^ 0x80) << 8);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return __builtin_bswap64(pair);
#else
  return pair;
#endif
}

}  // namespace

PalmDocResult PalmDocDecode(const uint8_t* in, size_t in_length, uint8_t* out, size_t out_length) {
  size_t i = 0;
  size_t o = 0;
  // Far from both ends no token can be cut, so the copies have fixed sizes the compiler inlines
  // (bytes written past a short token are overwritten by the next ones).
  while (out_length - o >= kFastMargin && in_length - i >= kFastMargin) {
    uint64_t w = Load8(in + i);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    const size_t n = LeadingLiterals(__builtin_bswap64(w));
#else
    const size_t n = LeadingLiterals(w);
#endif
    std::memcpy(out + o, &w, 8);
    i += n;
    o += n;
    const unsigned c = in[i];
    if (c < 0x80) {
      if (c == 0 || c >= 0x09) continue;    // more literals than one step takes
      std::memcpy(out + o, in + i + 1, 8);  // a run of c literal bytes
      i += 1 + c;
      o += c;
      continue;
    }
    // A back reference or a space pair, told apart without a jump: both store the 10 bytes
    // read from where they come from (the output behind, or harmlessly the input), a pair
    // putting its own two bytes first.
    const unsigned pair = (c << 8) | in[i + 1];
    const size_t distance = (pair >> 3) & 0x7FF;
    const bool space = c >= 0xC0;
    if (!space && (distance < kMaxToken || distance > o)) {
      if (distance == 0 || distance > o) return {kPalmDocMalformed, o};
      // Close behind: front to back, each byte may be one just written.
      const size_t length = (pair & 7) + 3;
      for (size_t k = 0; k < length; ++k) out[o + k] = out[o + k - distance];
      o += length;
      i += 2;
      continue;
    }
    const uint8_t* from = space ? in + i : out + o - distance;
    uint64_t head = Load8(from);
    uint16_t tail;
    std::memcpy(&tail, from + 8, 2);
    if (space) head = SpacePair(c);
    std::memcpy(out + o, &head, 8);
    std::memcpy(out + o + 8, &tail, 2);
    o += space ? 2 : (pair & 7) + 3;
    i += space ? 1 : 2;
  }
  while (o < out_length && i < in_length) {
    const unsigned c = in[i++];
    if (c >= 0x01 && c <= 0x08) {
      // A run of c literal bytes, cut at the end of the output.
      size_t n = c;
      if (n > out_length - o) n = out_length - o;
      if (n > in_length - i) return {kPalmDocMalformed, o};
      std::memcpy(out + o, in + i, n);
      i += n;
      o += n;
    } else if (c < 0x80) {
      out[o++] = static_cast<uint8_t>(c);
    } else if (c < 0xC0) {
      if (i >= in_length) return {kPalmDocMalformed, o};
      const unsigned w = (c << 8) | in[i++];
      const size_t distance = (w >> 3) & 0x7FF;
      size_t length = (w & 7) + 3;
      if (distance == 0 || distance > o) return {kPalmDocMalformed, o};
      if (length > out_length - o) length = out_length - o;
      const uint8_t* from = out + o - distance;
      uint8_t* to = out + o;
      // Front to back: with a distance below the length each byte may be one just written.
      for (size_t k = 0; k < length; ++k) to[k] = from[k];
      o += length;
    } else {
      out[o++] = 0x20;
      // When the space fills the output, the second byte is dropped.
      if (o < out_length) out[o++] = static_cast<uint8_t>(c ^ 0x80);
    }
  }
  return {o == out_length ? kPalmDocComplete : kPalmDocShort, o};
}
