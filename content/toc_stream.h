// The table-of-contents format: a TocStream is TocEntry records back to back (little-endian id
// word, style byte, level, 8-bit title, NUL) up to the first zero style byte. The entry walk and
// the title lookup as small pure functions over (pointer, length) for the outline and the
// bookmarks. Nothing here depends on the device layer.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr unsigned kTocHeadingBit = 0x8000;
constexpr unsigned kTocArticleBit = 0x4000;
constexpr unsigned kTocNumberMask = 0x3FFF;
constexpr size_t kTocEntryHeaderSize = 4;  // id word, style, level
constexpr size_t kTocEndSize = 5;          // the five zero bytes that end every written stream

// Style bits of an entry beyond the font key.
constexpr uint8_t kTocStyleExpanded = 0x40;
constexpr uint8_t kTocStyleVisible = 0x80;

// The id word from its two bytes, so an entry may start at any address.
inline unsigned TocReadId(const uint8_t* p) {
  return p[0] | (unsigned{p[1]} << 8);
}
inline bool TocIdIsHeading(unsigned id) {
  return (id & kTocHeadingBit) != 0;
}
inline bool TocIdIsArticle(unsigned id) {
  return (id & kTocArticleBit) != 0;
}
inline unsigned TocIdNumber(unsigned id) {
  return id & kTocNumberMask;
}

// The id word the supplied table gives the heading at 1-based position p.
inline unsigned TocHeadingIdAt(unsigned position) {
  return 0xBFFF - position;
}

// One entry, as offsets into its stream.
struct TocEntry {
  size_t Offset;  // of the id word
  unsigned Id;
  uint8_t Style;
  uint8_t Level;
  size_t Title;  // offset of the first title byte (offset + 4)
  size_t TitleLength;
  size_t Next;  // offset of the following entry (just past the NUL)
};

// Reads the entry at `offset` of a stream of `length` bytes. False at the end of the stream:
// a zero style byte, or an entry that would run past `length`.
bool TocEntryAt(const uint8_t* stream, size_t length, size_t offset, TocEntry* entry);

inline bool TocFirst(const uint8_t* stream, size_t length, TocEntry* entry) {
  return TocEntryAt(stream, length, 0, entry);
}
inline bool TocNext(const uint8_t* stream, size_t length, TocEntry* entry) {
  return TocEntryAt(stream, length, entry->Next, entry);
}

// The first entry in stream order whose id word is article | 0x4000; false when there is none.
bool TocFindArticle(const uint8_t* stream, size_t length, unsigned article, TocEntry* entry);

// Bytes up to and including the zero style byte that ends the stream's entries (the 5-byte end
// record counted whole when it fits): what joining two streams must copy.
size_t TocStreamLength(const uint8_t* stream, size_t length);
