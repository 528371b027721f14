/*
 * Turns hand-written paragraphs into a heap stream, lays them out in a view on a memory canvas,
 * and flattens the resulting line table and traced drawing calls into values that tests compare
 * whole. A stream passes to the view only when its layout succeeds.
 */
#include "tests/view/view_test_support.h"

#include "platform/gdi_trace.h"

ParagraphStream* MakeStream(const std::vector<Para>& paras) {
  std::vector<BYTE> bytes;
  for (const Para& p : paras) {
    bytes.push_back(p.style);
    bytes.push_back(p.param);
    // The terminator makes {0x01, 0, "ab"} five bytes, so its text starts at offset 2 and the next
    // record's at 7.
    bytes.insert(bytes.end(), p.text.begin(), p.text.end());
    bytes.push_back(0);
  }
  bytes.insert(bytes.end(), {0, 0, 0, 0});
  return HeapStream<ParagraphStream>(bytes);
}

ParagraphStream* MakeStream(std::initializer_list<Para> paras) {
  return MakeStream(std::vector<Para>(paras));
}

std::ostream& operator<<(std::ostream& out, const Line& l) {
  return out << "{" << l.text_offset << "," << l.length << "," << l.x << "," << l.label_width << ","
             << l.width << "," << l.height << ",0x" << std::hex << l.style << std::dec << "}";
}

std::vector<Line> Lines(const ArticleView* view) {
  std::vector<Line> lines;
  // The walk relies on a zero Style ending the table, not on LineCount; a null table gives no
  // lines.
  for (const ArticleLine* l = view->LineTable; l != nullptr && l->Style != 0; ++l)
    lines.push_back(
        Line{l->TextOffset, l->Length, l->X, l->LabelWidth, l->Width, l->Height, l->Style});
  return lines;
}

ViewHarness::ViewHarness(LONG width, LONG height, LONG x, LONG y, LONG font_size)
    : MemoryCanvas(x + width + 10, y + height + 10) {
  FontSpec font = FixedFont(font_size);
  RECT rect{x, y, x + width, y + height};
  view = ArticleCreate(dc, &rect, &font, 100);
}

ViewHarness::~ViewHarness() {
  // Runs before the MemoryCanvas base is destroyed, so the view goes while its device context
  // still exists.
  ArticleDestroy(view);
}

LONG ViewHarness::Layout(const std::vector<Para>& paras) {
  ParagraphStream* stream = MakeStream(paras);
  LONG result = ArticleLayout(view, stream, TRUE);
  // A refused stream still belongs to the caller.
  if (result != kArticleOk) HeapFree(GetProcessHeap(), 0, stream);
  return result;
}

LONG ViewHarness::Layout(std::initializer_list<Para> paras) {
  return Layout(std::vector<Para>(paras));
}

std::vector<std::string> Drawn(HDC dc) {
  std::vector<std::string> out;
  for (const GdiTraceRecord& r : GdiTrace(dc)) {
    switch (r.kind) {
      case GdiTraceKind::kText:
        out.push_back(TraceText(r) + " on " + TraceHex(r.back_color));
        break;
      case GdiTraceKind::kFill:
        out.push_back(TraceFill(r));
        break;
      case GdiTraceKind::kRectangle:
        out.push_back("rect " + TraceBox(r.rect) + " " + TraceHex(r.color));
        break;
      default:
        // Other kinds stay in the list, so an unexpected call breaks a comparison.
        out.push_back("other " + TraceBox(r.rect));
        break;
    }
  }
  return out;
}
