// The paragraph record walk. The length bounds every read: a stream that lacks its final zero
// style byte or a record's NUL ends at the last whole record.
#include "content/paragraph_stream.h"

#include <cstring>

unsigned RuleLength(uint8_t parameter, unsigned view_width) {
  unsigned length = parameter;
  if (parameter > 160) length = (parameter - 160u) * 2u * view_width / 100u;
  return length < view_width ? length : view_width;
}

bool ParagraphAt(const uint8_t* stream, size_t length, size_t offset, ParagraphRecord* record) {
  if (offset + 2 > length || stream[offset] == 0) return false;
  const size_t text = offset + 2;
  const void* nul = std::memchr(stream + text, 0, length - text);
  if (nul == nullptr) return false;
  const size_t end = static_cast<size_t>(static_cast<const uint8_t*>(nul) - stream);
  record->Offset = offset;
  record->Style = stream[offset];
  record->Parameter = stream[offset + 1];
  record->Text = text;
  record->TextLength = end - text;
  record->Next = end + 1;
  return true;
}
