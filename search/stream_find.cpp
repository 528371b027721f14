// The scans look for the pattern's first two bytes sixteen positions at a time and compare the
// rest only where both agree. A byte of the text agrees with a letter of the pattern when its
// value with bit 5 set is the lower-case letter (that holds for the two cases of the letter and
// nothing else), and with any other pattern byte only when equal: so each pattern byte becomes a
// mask to set and a value to compare, and the exact search is the same scan with empty masks.
#include "search/stream_find.h"

#include <cstring>

namespace {

constexpr size_t kLanes = 16;

// The pattern's first two bytes as the bits to set in a text byte and the value it must then
// have; the rest is compared by the same rule where the first two agree.
struct Pattern {
  const uint8_t* bytes;
  size_t length;
  bool matchCase;
  uint8_t set[2];
  uint8_t value[2];
};

bool IsUpper(uint8_t b) {
  return b >= 'A' && b <= 'Z';
}
bool IsLower(uint8_t b) {
  return b >= 'a' && b <= 'z';
}

uint8_t SetBits(uint8_t b, bool matchCase) {
  return !matchCase && (IsUpper(b) || IsLower(b)) ? 0x20 : 0;
}

// False for an empty pattern. A one-byte pattern takes any second byte: every bit set, and
// compared with all ones.
bool MakePattern(const char* text, bool matchCase, Pattern* p) {
  p->bytes = reinterpret_cast<const uint8_t*>(text);
  p->length = std::strlen(text);
  p->matchCase = matchCase;
  if (p->length == 0) return false;
  for (size_t k = 0; k < 2; ++k) {
    const uint8_t b = k < p->length ? p->bytes[k] : 0xFF;
    p->set[k] = k < p->length ? SetBits(b, matchCase) : 0xFF;
    p->value[k] = static_cast<uint8_t>(b | p->set[k]);
  }
  return true;
}

bool RestAgrees(const uint8_t* at, const Pattern& p) {
  for (size_t k = 2; k < p.length; ++k) {
    const uint8_t b = p.bytes[k];
    const uint8_t set = SetBits(b, p.matchCase);
    if ((at[k] | set) != (b | set)) return false;
  }
  return true;
}

typedef uint8_t Lanes __attribute__((vector_size(kLanes)));

Lanes Load(const uint8_t* p) {
  Lanes v;
  std::memcpy(&v, p, kLanes);
  return v;
}
Lanes Splat(uint8_t b) {
  Lanes v;
  for (size_t k = 0; k < kLanes; ++k) v[k] = b;
  return v;
}

// The first k in [from, last] at which the pattern agrees; `end` is the text's zero byte, which
// may be read, and nothing after it is.
const uint8_t* ScanText(const uint8_t* from, const uint8_t* last, const uint8_t* end,
                        const Pattern& p) {
  const uint8_t* k = from;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const Lanes set0 = Splat(p.set[0]), value0 = Splat(p.value[0]);
  const Lanes set1 = Splat(p.set[1]), value1 = Splat(p.value[1]);
  // Sixteen starting positions read seventeen bytes, all up to the zero at `end`.
  for (; k <= last && end - k >= static_cast<ptrdiff_t>(kLanes); k += kLanes) {
    const Lanes hits = ((Load(k) | set0) == value0) & ((Load(k + 1) | set1) == value1);
    uint64_t half[2];
    std::memcpy(half, &hits, sizeof half);
    for (size_t h = 0; h < 2; ++h) {
      // One bit (bit 7) for each position where both bytes agree.
      for (uint64_t bits = half[h] & 0x8080808080808080; bits != 0; bits &= bits - 1) {
        const uint8_t* at = k + 8 * h + __builtin_ctzll(bits) / 8;
        if (at > last) return nullptr;
        if (RestAgrees(at, p)) return at;
      }
    }
  }
#endif
  for (; k <= last; ++k) {
    if ((k[0] | p.set[0]) == p.value[0] && (k[1] | p.set[1]) == p.value[1] && RestAgrees(k, p))
      return k;
  }
  return nullptr;
}

}  // namespace

size_t SearchStream(const uint8_t* stream, size_t start, const char* pattern, bool matchCase) {
  Pattern p;
  if (!MakePattern(pattern, matchCase, &p)) return 0;
  const uint8_t* limit = stream + start;
  for (const uint8_t* record = stream; *record != 0;) {
    const uint8_t* text = record + 2;
    const uint8_t* end = text + std::strlen(reinterpret_cast<const char*>(text));
    const uint8_t* from = text < limit ? (limit < end ? limit : end) : text;
    if (static_cast<size_t>(end - from) >= p.length) {
      if (const uint8_t* hit = ScanText(from, end - p.length, end, p)) {
        return static_cast<size_t>(hit - stream);
      }
    }
    record = end + 1;
  }
  return 0;
}

const char* FindNoCase(const char* text, const char* pattern) {
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  const size_t n = std::strlen(text);
  if (n == 0) return nullptr;
  if (*pattern == 0) return text;
  Pattern p;
  if (!MakePattern(pattern, false, &p) || n < p.length) return nullptr;
  const uint8_t* hit = ScanText(t, t + n - p.length, t + n, p);
  return reinterpret_cast<const char*>(hit);
}
