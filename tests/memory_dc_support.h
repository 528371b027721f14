// Fixtures that the tests and benchmarks of the article view, the outline and the bookmarks
// share: the FixedTest face as a FontSpec, a memory device context with a bitmap of its own, a
// heap block the code under test can take over, and the pieces of a drawing trace written as
// short text. Header-only, so every target that compiles one of the area supports needs
// nothing more.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi_trace.h"
#include "platform/win32.h"
#include "view/font_spec.h"

// FixedTest at `size`: for a cell height H every advance is H / 2 (+1 when bold).
inline FontSpec FixedFont(LONG size = 10) {
  FontSpec font{};
  const char16_t name[] = u"FixedTest";
  std::memcpy(font.FontName, name, sizeof(name));
  font.FontSize = size;
  return font;
}

// A memory device context with a width x height bitmap selected into it.
struct MemoryCanvas {
  MemoryCanvas(LONG width, LONG height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, width, height);
    old_bitmap = SelectObject(dc, bitmap);
  }
  ~MemoryCanvas() {
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old_bitmap = nullptr;
};

// `bytes` in a process-heap block of exactly their size, as the content store hands streams out.
template <typename Stream>
Stream* HeapStream(const std::vector<BYTE>& bytes) {
  auto* block = static_cast<Stream*>(HeapAlloc(GetProcessHeap(), 0, bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

// A COLORREF as six hex digits (0xBBGGRR), a rectangle as "L,T,R,B", traced text with every
// character beyond ASCII as '?'.
inline std::string TraceHex(COLORREF c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06x", static_cast<unsigned>(c));
  return buf;
}
inline std::string TraceBox(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}
inline std::string TraceAscii(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

// The trace lines both areas write alike: "fill L,T,R,B COLOUR" and "text CHARS L,T,R,B COLOUR".
inline std::string TraceFill(const GdiTraceRecord& r) {
  return "fill " + TraceBox(r.rect) + " " + TraceHex(r.color);
}
inline std::string TraceText(const GdiTraceRecord& r) {
  return "text " + TraceAscii(r.text) + " " + TraceBox(r.rect) + " " + TraceHex(r.text_color);
}
