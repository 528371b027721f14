// The clipboard tests' streams, clipboard access and reference text.
#include "tests/clipboard/clipboard_test_support.h"

#include <cstring>

std::string StreamBytes(const std::vector<TestRecord>& records) {
  std::string bytes;
  for (const TestRecord& r : records) {
    bytes += static_cast<char>(r.style);
    bytes += static_cast<char>(r.parameter);
    bytes += r.text;
    bytes += '\0';
  }
  // The first of these zeros stands where the next style would be and ends the walk; without
  // records it is the first byte of the stream.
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
  // SetClipboardData needs a movable block and owns it once the call succeeds, so it is not freed
  // here.
  HLOCAL block = LocalAlloc(LMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
  auto* units = static_cast<char16_t*>(LocalLock(block));
  text.copy(units, text.size());
  units[text.size()] = 0;
  OpenClipboard(nullptr);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

// Windows-1252 at 0x80 to 0x9F, as a reader of the code page's chart writes it down; the five
// positions it leaves empty keep their own value.
const char16_t kWindows1252[] =
    u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D"
    u"\u008F"
    u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E"
    u"\u0178";

std::u16string ExpectedText(const BYTE* stream) {
  std::u16string text;
  size_t at = 0;
  // Only a zero in the style's place ends the stream. A parameter may be zero, so the search for
  // the text's end starts behind it.
  while (stream[at] != 0) {
    const BYTE style = stream[at];
    const BYTE parameter = stream[at + 1];
    size_t end = at + 2;
    while (stream[end] != 0) ++end;
    if ((style & 7) == 7) {
      // 160 itself still gives 160 hyphens, while 172 gives 24.
      int hyphens = parameter > 160 ? (parameter - 160) * 2 : parameter;
      text.append(static_cast<size_t>(hyphens), u'-');
    } else {
      for (size_t k = at + 2; k < end; ++k) {
        const BYTE b = stream[k];
        // The index is the distance from 0x80: 0x95 takes entry 21, U+2022. Other bytes widen
        // unchanged.
        text += b >= 0x80 && b <= 0x9F ? kWindows1252[b - 0x80] : static_cast<char16_t>(b);
      }
    }
    text += u"\r\n";
    if (style & 0x80) text += u"\r\n";
    at = end + 1;
  }
  return text;
}
