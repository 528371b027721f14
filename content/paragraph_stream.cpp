// The paragraph record walk. The length bounds every read: a stream that lacks its final zero
// style byte or a record's NUL ends at the last whole record.
#include "content/paragraph_stream.h"

#include <cstring>

unsigned RuleLength(uint8_t parameter, unsigned viewWidth) {
  unsigned length = parameter;
  if (parameter > 160) length = (parameter - 160u) * 2u * viewWidth / 100u;
  return length < viewWidth ? length : viewWidth;
}

bool ParagraphAt(const uint8_t* stream, size_t length, size_t offset, ParagraphRecord* record) {
  if (offset + 2 > length || stream[offset] == 0) return false;
  const size_t text = offset + 2;
  const void* nul = std::memchr(stream + text, 0, length - text);
  if (nul == nullptr) return false;
  const size_t end = static_cast<size_t>(static_cast<const uint8_t*>(nul) - stream);
  record->offset = offset;
  record->style = stream[offset];
  record->parameter = stream[offset + 1];
  record->text = text;
  record->textLength = end - text;
  record->next = end + 1;
  return true;
}
