// The table-of-contents entry walk and the article title lookup.
#include "content/toc_stream.h"

#include <cstring>

// Decodes entries in place: both walks start at offset 0 and follow Next until the header, style
// or NUL test fails. The output entry is written only once those tests pass, so a failed step
// leaves the previous entry in it.
bool TocEntryAt(const uint8_t* stream, size_t length, size_t offset, TocEntry* entry) {
  if (offset + kTocEntryHeaderSize > length || stream[offset + 2] == 0) return false;
  const size_t title = offset + kTocEntryHeaderSize;
  const void* nul = std::memchr(stream + title, 0, length - title);
  if (nul == nullptr) return false;
  const size_t end = static_cast<size_t>(static_cast<const uint8_t*>(nul) - stream);
  entry->Offset = offset;
  entry->Id = TocReadId(stream + offset);
  entry->Style = stream[offset + 2];
  entry->Level = stream[offset + 3];
  entry->Title = title;
  entry->TitleLength = end - title;
  entry->Next = end + 1;
  return true;
}

bool TocFindArticle(const uint8_t* stream, size_t length, unsigned article, TocEntry* entry) {
  // Article 5 is sought as 0x4005; the mask keeps the value within the 16 bits an id word can
  // hold.
  const unsigned id = (article | kTocArticleBit) & 0xFFFF;
  for (bool more = TocFirst(stream, length, entry); more; more = TocNext(stream, length, entry)) {
    if (entry->Id == id) return true;
  }
  return false;
}

size_t TocStreamLength(const uint8_t* stream, size_t length) {
  size_t offset = 0;
  TocEntry entry;
  for (bool more = TocFirst(stream, length, &entry); more; more = TocNext(stream, length, &entry)) {
    offset = entry.Next;
  }
  // With no entries offset is still 0. One entry titled "Ab" ends at 4 + 2 + 1 = 7, which gives
  // 12, or length if that is smaller.
  const size_t end = offset + kTocEndSize;
  return end <= length ? end : length;
}
