#include "tests/view/view_test_support.h"

#include <cstdio>
#include <cstring>

#include "platform/gdi_trace.h"

ParagraphStream* MakeStream(const std::vector<Para>& paras) {
  std::vector<BYTE> bytes;
  for (const Para& p : paras) {
    bytes.push_back(p.style);
    bytes.push_back(p.param);
    bytes.insert(bytes.end(), p.text.begin(), p.text.end());
    bytes.push_back(0);
  }
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  auto* block = static_cast<ParagraphStream*>(HeapAlloc(GetProcessHeap(), 0, bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

ParagraphStream* MakeStream(std::initializer_list<Para> paras) {
  return MakeStream(std::vector<Para>(paras));
}

FontSpec FixedFont(LONG size) {
  FontSpec font{};
  const char16_t name[] = u"FixedTest";
  std::memcpy(font.FontName, name, sizeof(name));
  font.FontSize = size;
  return font;
}

std::ostream& operator<<(std::ostream& out, const Line& l) {
  return out << "{" << l.TextOffset << "," << l.Length << "," << l.X << "," << l.LabelWidth << ","
             << l.Width << "," << l.Height << ",0x" << std::hex << l.Style << std::dec << "}";
}

std::vector<Line> Lines(const ArticleView* view) {
  std::vector<Line> lines;
  for (const ArticleLine* l = view->LineTable; l != nullptr && l->Style != 0; ++l)
    lines.push_back(
        Line{l->TextOffset, l->Length, l->X, l->LabelWidth, l->Width, l->Height, l->Style});
  return lines;
}

ViewHarness::ViewHarness(LONG width, LONG height, LONG x, LONG y, LONG fontSize) {
  dc = CreateCompatibleDC(nullptr);
  bitmap = CreateCompatibleBitmap(dc, x + width + 10, y + height + 10);
  oldBitmap = SelectObject(dc, bitmap);
  FontSpec font = FixedFont(fontSize);
  RECT rect{x, y, x + width, y + height};
  view = ArticleCreate(dc, &rect, &font, 100);
}

ViewHarness::~ViewHarness() {
  ArticleDestroy(view);
  SelectObject(dc, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

LONG ViewHarness::Layout(const std::vector<Para>& paras) {
  ParagraphStream* stream = MakeStream(paras);
  LONG result = ArticleLayout(view, stream, TRUE);
  if (result != ArticleOk) HeapFree(GetProcessHeap(), 0, stream);
  return result;
}

LONG ViewHarness::Layout(std::initializer_list<Para> paras) {
  return Layout(std::vector<Para>(paras));
}

namespace {
std::string Hex(COLORREF c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06x", static_cast<unsigned>(c));
  return buf;
}
std::string Box(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}
}  // namespace

std::vector<std::string> Drawn(HDC dc) {
  std::vector<std::string> out;
  for (const GdiTraceRecord& r : GdiTrace(dc)) {
    switch (r.kind) {
      case GdiTraceKind::kText: {
        std::string text;
        for (char16_t c : r.text) text += c < 0x80 ? static_cast<char>(c) : '?';
        out.push_back("text " + text + " " + Box(r.rect) + " " + Hex(r.textColor) + " on " +
                      Hex(r.backColor));
        break;
      }
      case GdiTraceKind::kFill:
        out.push_back("fill " + Box(r.rect) + " " + Hex(r.color));
        break;
      case GdiTraceKind::kRectangle:
        out.push_back("rect " + Box(r.rect) + " " + Hex(r.color));
        break;
      default:
        out.push_back("other " + Box(r.rect));
        break;
    }
  }
  return out;
}
