// The search's definition read literally, byte by byte: the yardstick for the fast scans. Two
// bytes agree when equal, or when the smaller as a signed 8-bit value is a capital letter and
// the larger is that plus 0x20; a stream is searched paragraph by paragraph with strstr or that
// rule, from the start offset on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

inline bool ReferenceAgree(uint8_t a, uint8_t b) {
  if (a == b) return true;
  const int sa = static_cast<int8_t>(a), sb = static_cast<int8_t>(b);
  const int small = sa < sb ? sa : sb, large = sa < sb ? sb : sa;
  return small >= 0x41 && small <= 0x5A && large == small + 0x20;
}

inline const char* ReferenceFindNoCase(const char* text, const char* pattern) {
  for (const char* t = text; *t != 0; ++t) {
    size_t k = 0;
    while (pattern[k] != 0 &&
           ReferenceAgree(static_cast<uint8_t>(t[k]), static_cast<uint8_t>(pattern[k])))
      ++k;
    if (pattern[k] == 0) return t;
  }
  return nullptr;
}

// Every position of every paragraph's text at which the whole pattern agrees, in stream order:
// what successive searches, each one byte after the last hit, must find.
inline std::vector<size_t> ReferenceAllMatches(const uint8_t* stream, const char* pattern,
                                               bool match_case) {
  std::vector<size_t> hits;
  const size_t m = std::strlen(pattern);
  const char* base = reinterpret_cast<const char*>(stream);
  for (const char* record = base; *record != 0;) {
    const char* text = record + 2;
    for (const char* p = text; *p != 0; ++p) {
      size_t k = 0;
      while (k < m && (match_case ? p[k] == pattern[k]
                                  : ReferenceAgree(static_cast<uint8_t>(p[k]),
                                                   static_cast<uint8_t>(pattern[k]))))
        ++k;
      if (k == m) hits.push_back(static_cast<size_t>(p - base));
    }
    record = text + std::strlen(text) + 1;
  }
  return hits;
}

inline size_t ReferenceFindInStream(const uint8_t* stream, size_t start, const char* pattern,
                                    bool match_case) {
  if (stream[0] == 0) return 0;
  const char* base = reinterpret_cast<const char*>(stream);
  for (const char* record = base; *record != 0;) {
    const char* p = record + 2;
    while (*p != 0 && p < base + start) ++p;
    const char* hit = match_case ? std::strstr(p, pattern) : ReferenceFindNoCase(p, pattern);
    if (hit) return static_cast<size_t>(hit - base);
    record = p + std::strlen(p) + 1;
  }
  return 0;
}
