#include "tests/view/view_test_support.h"

#include <cstring>

ParagraphStream* MakeStream(const std::vector<Para>& paras) {
  std::vector<BYTE> bytes;
  for (const Para& p : paras) {
    bytes.push_back(p.style);
    bytes.push_back(p.param);
    bytes.insert(bytes.end(), p.text.begin(), p.text.end());
    bytes.push_back(0);
  }
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  auto* block = static_cast<ParagraphStream*>(LocalAlloc(LMEM_FIXED, bytes.size()));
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
  FontSpec font = FixedFont(fontSize);
  RECT rect{x, y, x + width, y + height};
  view = ArticleCreate(dc, &rect, &font, 100);
}

ViewHarness::~ViewHarness() {
  ArticleDestroy(view);
  DeleteDC(dc);
}

LONG ViewHarness::Layout(const std::vector<Para>& paras) {
  ParagraphStream* stream = MakeStream(paras);
  LONG result = ArticleLayout(view, stream, TRUE);
  if (result != ArticleOk) LocalFree(stream);
  return result;
}

LONG ViewHarness::Layout(std::initializer_list<Para> paras) {
  return Layout(std::vector<Para>(paras));
}
