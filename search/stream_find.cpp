// The scan reads sixteen positions at a time and marks those where the pattern's first, middle
// and last bytes all agree; only marked positions are compared in full (three bytes make a false
// mark rare, and each one costs a mispredicted jump or two). A text byte agrees with a letter of
// the pattern when its value with bit 5 set is the lower-case letter (true for the letter's two
// cases and nothing else), and with any other pattern byte only when equal: so each pattern byte is
// a mask to set and a value to compare, and the exact search is the same scan with empty masks. No
// pattern byte is zero, so a match never reaches past a paragraph's end.
#include "search/stream_find.h"

#include <cstring>

namespace {

constexpr size_t kLanes = 16;

typedef uint8_t Lanes __attribute__((vector_size(kLanes)));
typedef char SignedLanes __attribute__((vector_size(kLanes)));

struct Pattern {
  const uint8_t* Bytes;
  size_t Length;
  bool MatchCase;
  size_t Middle;  // the middle byte's index
  // The first, middle and last bytes' masks and values in every lane, made once per search.
  Lanes SetFirst, ValueFirst;
  Lanes SetMiddle, ValueMiddle;
  Lanes SetLast, ValueLast;
};

Lanes Splat(uint8_t b) {
  Lanes v;
  for (size_t k = 0; k < kLanes; ++k) v[k] = b;
  return v;
}

uint8_t SetBits(uint8_t b, bool match_case) {
  const bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
  return !match_case && letter ? 0x20 : 0;
}

bool Agrees(uint8_t text, uint8_t pattern, bool match_case) {
  const uint8_t set = SetBits(pattern, match_case);
  return (text | set) == (pattern | set);
}

// False for an empty pattern.
bool MakePattern(const char* text, bool match_case, Pattern* p) {
  p->Bytes = reinterpret_cast<const uint8_t*>(text);
  p->Length = std::strlen(text);
  p->MatchCase = match_case;
  if (p->Length == 0) return false;
  p->Middle = p->Length / 2;
  const uint8_t first = p->Bytes[0], middle = p->Bytes[p->Middle], last = p->Bytes[p->Length - 1];
  const uint8_t set_first = SetBits(first, match_case), set_middle = SetBits(middle, match_case),
                set_last = SetBits(last, match_case);
  p->SetFirst = Splat(set_first);
  p->ValueFirst = Splat(first | set_first);
  p->SetMiddle = Splat(set_middle);
  p->ValueMiddle = Splat(middle | set_middle);
  p->SetLast = Splat(set_last);
  p->ValueLast = Splat(last | set_last);
  return true;
}

// The whole pattern from `at`, in order: a zero byte disagrees, so nothing past it is read.
bool AgreesAt(const uint8_t* at, const Pattern& p) {
  for (size_t k = 0; k < p.Length; ++k) {
    if (!Agrees(at[k], p.Bytes[k], p.MatchCase)) return false;
  }
  return true;
}

Lanes Load(const uint8_t* p) {
  Lanes v;
  std::memcpy(&v, p, kLanes);
  return v;
}

// Bit k set where lane k of a comparison is true.
unsigned LaneBits(Lanes lanes) {
#if defined(__SSE2__)
  return static_cast<unsigned>(__builtin_ia32_pmovmskb128(reinterpret_cast<SignedLanes>(lanes)));
#else
  uint64_t half[2];
  std::memcpy(half, &lanes, sizeof half);
  unsigned bits = 0;
  for (int h = 0; h < 2; ++h) {
    uint64_t top = half[h] & 0x8080808080808080;
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    top = __builtin_bswap64(top);
#endif
    bits |= static_cast<unsigned>((top * 0x0002040810204081) >> 56) << (8 * h);
  }
  return bits;
#endif
}

// The first position k from p at which the whole pattern agrees, with k + length <= limit (all
// bytes up to limit may be read), or none. No pattern byte is zero, so such a match never takes
// in a paragraph's end; whether it lies in a text is the caller's question.
const uint8_t* NextMatch(const uint8_t* p, const uint8_t* limit, const Pattern& pat) {
  const ptrdiff_t reach = static_cast<ptrdiff_t>(kLanes + pat.Length - 1);  // what a step reads
  for (; limit - p >= reach; p += kLanes) {
    unsigned marks = LaneBits(((Load(p) | pat.SetFirst) == pat.ValueFirst) &
                              ((Load(p + pat.Middle) | pat.SetMiddle) == pat.ValueMiddle) &
                              ((Load(p + pat.Length - 1) | pat.SetLast) == pat.ValueLast));
    for (; marks != 0; marks &= marks - 1) {
      const uint8_t* at = p + __builtin_ctz(marks);
      if (AgreesAt(at, pat)) return at;
    }
  }
  for (; limit - p >= static_cast<ptrdiff_t>(pat.Length); ++p) {
    if (AgreesAt(p, pat)) return p;
  }
  return nullptr;
}

// Walks the records of a stream, once forward, to tell whether a match lies in a text.
struct RecordCursor {
  const uint8_t* Record;  // the record reached; texts before it end before the matches asked
  const uint8_t* End;     // its text's zero byte, once found (none before)
};

// Whether the match at k (which holds no zero byte) lies in a paragraph's text rather than in
// a style or parameter byte or after the stream's end. Matches are asked in increasing order.
bool InText(RecordCursor* cursor, const uint8_t* limit, const uint8_t* k) {
  for (;;) {
    const uint8_t* record = cursor->Record;
    if (limit - record <= 2 || *record == 0) return false;  // past the last record
    const uint8_t* text = record + 2;
    if (k < text) return false;  // its style or parameter byte
    if (!cursor->End) {
      const void* nul = std::memchr(text, 0, static_cast<size_t>(limit - text));
      cursor->End = nul ? static_cast<const uint8_t*>(nul) : limit;
    }
    if (k < cursor->End) return true;
    *cursor = RecordCursor{cursor->End + 1, nullptr};
  }
}

// The whole stream is scanned as one run of bytes, so the scan does not stop at every
// paragraph; each match found is then placed by the one record walk, which only goes forward.
// `visit` gets the offset of each match in a text, in order, until it yields false.
template <typename Visit>
void EachMatch(const uint8_t* stream, size_t size, size_t start, const char* pattern,
               bool match_case, Visit visit) {
  Pattern p;
  if (!MakePattern(pattern, match_case, &p) || size == 0 || stream[0] == 0 || start >= size) return;
  const uint8_t* limit = stream + size;
  RecordCursor cursor{stream, nullptr};
  for (const uint8_t* k = stream + start; (k = NextMatch(k, limit, p)) != nullptr; ++k) {
    if (InText(&cursor, limit, k) && !visit(static_cast<size_t>(k - stream))) return;
  }
}

}  // namespace

size_t SearchStreamBounded(const uint8_t* stream, size_t size, size_t start, const char* pattern,
                           bool match_case) {
  size_t first = 0;
  EachMatch(stream, size, start, pattern, match_case, [&first](size_t at) {
    first = at;
    return false;
  });
  return first;
}

void SearchStreamEach(const uint8_t* stream, size_t size, const char* pattern, bool match_case,
                      StreamMatchVisit visit, void* context) {
  EachMatch(stream, size, 0, pattern, match_case,
            [visit, context](size_t at) { return visit(context, at); });
}

size_t StreamExtent(const uint8_t* stream) {
  const uint8_t* record = stream;
  while (*record != 0) {
    record += 2;
    record += std::strlen(reinterpret_cast<const char*>(record)) + 1;
  }
  return static_cast<size_t>(record - stream) + 1;
}

size_t SearchStream(const uint8_t* stream, size_t start, const char* pattern, bool match_case) {
  return SearchStreamBounded(stream, StreamExtent(stream), start, pattern, match_case);
}

const char* FindNoCase(const char* text, const char* pattern) {
  const size_t n = std::strlen(text);
  if (n == 0) return nullptr;
  if (*pattern == 0) return text;
  Pattern p;
  MakePattern(pattern, false, &p);
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  return reinterpret_cast<const char*>(NextMatch(t, t + n, p));
}
