// The layout of a content container: a 10-byte header of big-endian words, the compressed
// bytes and 4 bytes of zero padding. Pure; shared by the loader and the content compiler (which
// leaves kArticleCount alone: it is the linked collection's).
#pragma once

#include <cstddef>
#include <cstdint>

// The 1-based number of an article, 1 to kArticleCount; 0 means none.
using ArticleNumber = uint16_t;
// The number of articles of the collection linked in: taken from the collection at build time
// (the generated table of its containers defines it, resources/CMakeLists.txt).
extern const int kArticleCount;

// Content numbers: article n is resource n + 1000 (modulo 65536); the table of contents is
// requested as 31767 and stored as 32767.
constexpr int kContentResourceBase = 1000;
constexpr int kTocContentNumber = 31767;
constexpr unsigned kTocResourceId = 32767;
constexpr unsigned kTocTag1 = 1;
constexpr unsigned kTocTag2 = 255;

constexpr size_t kContainerHeaderSize = 10;
constexpr size_t kContainerPaddingSize = 4;
constexpr size_t kContainerBodyOffset = 6;  // the body length counts the bytes after this
constexpr size_t kContainerMinBody = 5;

inline unsigned ContentResourceId(int n) {
  return (static_cast<unsigned>(n) + unsigned{kContentResourceBase}) & 0xFFFF;
}

inline unsigned ReadBigEndianWord(const uint8_t* p) {
  return (unsigned{p[0]} << 8) | p[1];
}
inline void WriteBigEndianWord(uint8_t* p, unsigned w) {
  p[0] = static_cast<uint8_t>(w >> 8);
  p[1] = static_cast<uint8_t>(w);
}
