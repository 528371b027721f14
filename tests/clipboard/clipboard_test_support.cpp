// The clipboard tests' streams, clipboard access and reference text.
#include "tests/clipboard/clipboard_test_support.h"

#include <cstring>

// Turns records into paragraph stream bytes, as a string or a heap block, puts text on the
// clipboard, and derives the reference text by walking a stream. Writer and walker share one
// layout, style, parameter, text, zero, and a zero style ends the stream. A record therefore needs
// a nonzero style and a text without zero bytes.
std::string StreamBytes(const std::vector<TestRecord>& records) {
  std::string bytes;
  for (const TestRecord& r : records) {
    bytes += static_cast<char>(r.style);
    bytes += static_cast<char>(r.parameter);
    bytes += r.text;
    bytes += '\0';
  }
  bytes.append(3, '\0');
  return bytes;
}

BYTE* StreamBlock(const std::vector<TestRecord>& records) {
  std::string bytes = StreamBytes(records);
  auto* block = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

void SetClipboardText(const std::u16string& text) {
  HLOCAL block = LocalAlloc(LMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  auto* units = static_cast<char16_t*>(LocalLock(block));
  text.copy(units, text.size());
  units[text.size()] = 0;
  OpenClipboard(nullptr);
  EmptyClipboard();
  // On success the clipboard owns the block, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

std::u16string ExpectedText(const BYTE* stream) {
  std::u16string text;
  size_t at = 0;
  while (stream[at] != 0) {
    const BYTE style = stream[at];
    const BYTE parameter = stream[at + 1];
    // The search starts behind the parameter, which may itself be zero.
    size_t end = at + 2;
    while (stream[end] != 0) ++end;
    if ((style & 7) == 7) {
      int hyphens = parameter > 160 ? (parameter - 160) * 2 : parameter;
      text.append(static_cast<size_t>(hyphens), u'-');
    } else {
      for (size_t k = at + 2; k < end; ++k) text += static_cast<char16_t>(stream[k]);
    }
    text += u"\r\n";
    if (style & 0x80) text += u"\r\n";
    at = end + 1;
  }
  return text;
}
