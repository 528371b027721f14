// Drawing the outline's visible rows from the top row down, each entry's icon in front of the
// first row shown of its run, and scrolling by rows. The cost follows the screen: one walk to
// the top row, then only the rows that fit.
#include "content/toc_stream.h"
#include "index/outline_view.h"
#include "shell/common/allocate.h"
#include "shell/common/app_state.h"
#include "view/drawing_services.h"

namespace {

// Bitmaps 201 (collapsed heading), 202 (expanded heading) and 203 (article link), as loaded at
// start.
HBITMAP IconOf(const OutlineLine& line) {
  if (!TocIdIsHeading(line.Id)) return g_app.OutlineBitmaps[kOutlineBitmapArticle];
  return g_app.OutlineBitmaps[(line.Style & kOutlineExpanded) ? kOutlineBitmapExpanded
                                                              : kOutlineBitmapCollapsed];
}

void DrawIcon(HDC dc, const OutlineLine& line, int top) {
  HBITMAP bitmap = IconOf(line);
  if (bitmap == nullptr) return;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HGDIOBJ old = SelectObject(memory, bitmap);
  int offset = (line.Height - kOutlineIconSize) / 2;
  BitBlt(dc, line.X - kOutlineIndentStep, top + (offset > 0 ? offset : 0), kOutlineIconSize,
         kOutlineIconSize, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
  if (HBRUSH brush = CreateSolidBrush(colour)) {
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  }
}

void FrameColour(HDC dc, const RECT& rect, COLORREF colour) {
  if (HBRUSH brush = CreateSolidBrush(colour)) {
    FrameRect(dc, &rect, brush);
    DeleteObject(brush);
  }
}

}  // namespace

DWORD OutlineFirstRow(const OutlineView* view) {
  DWORD i = 0;
  for (WORD passed = 0; passed < view->TopLine && view->LineTable[i].Style != 0; ++i) {
    if (view->LineTable[i].Style & kOutlineVisible) ++passed;
  }
  return i;
}

void OutlineClampTop(OutlineView* view) {
  if (view->TopLine > view->VisibleCount) view->TopLine = view->LastTopLine;
}

LONG OutlineDraw(OutlineView* view, BOOL erase) {
  if (!OutlineUsable(view)) return kOutlineNoView;
  view->RowsDrawn = 0;
  OutlineClampTop(view);
  const OutlineLine* line = &view->LineTable[OutlineFirstRow(view)];
  // The end of the table draws no text: it takes style 1, whose font every layout has made.
  BYTE style = line->Style != 0 ? line->Style : 1;
  COLORREF colour = GetTextColor(view->Dc);
  HFONT before = SelectCachedFont(view->Dc, &view->Fonts, &view->Font, style | kStyleSetsColour,
                                  AllocateOrQuit);
  if (erase) FillBox(view->Dc, view->X, view->Y, view->Width, view->Height, WHITE_BRUSH);

  // The cursor's lines, framed together once they are drawn.
  const DWORD cursor_first = OutlineEntryLine(view, view->Cursor);
  const DWORD cursor_end = OutlineRunEnd(view, cursor_first);
  RECT frame{0, 0, 0, 0};

  LONG top = view->Y;
  LONG room = view->Height;
  WORD last_id = 0;
  for (; line->Style != 0; ++line) {
    if (line->Height > room) break;  // a row that does not fit completely is not drawn
    if (!(line->Style & kOutlineVisible)) continue;
    if ((line->Style ^ style) & kStyleFontKeyMask) {
      SelectCachedFont(view->Dc, &view->Fonts, &view->Font, line->Style | kStyleSetsColour,
                       AllocateOrQuit);
      style = line->Style;
    }
    const RECT row{line->X - kOutlineIndentStep - 1, top, view->X + view->Width,
                   top + line->Height};
    const bool marked = view->MarkedId != 0 && line->Id == view->MarkedId;
    if (marked) FillColour(view->Dc, row, kOutlineMarkBack);
    if (line->Id != last_id) {
      DrawIcon(view->Dc, *line, top);
      last_id = line->Id;
    }
    const COLORREF back = marked ? SetBkColor(view->Dc, kOutlineMarkBack) : 0;
    DrawRun(view->Dc, view->Stream + line->TextOffset, line->Length, line->X, top, line->Width,
            line->Height);
    if (marked) SetBkColor(view->Dc, back);
    const DWORD index = static_cast<DWORD>(line - view->LineTable);
    if (index >= cursor_first && index < cursor_end) {
      if (IsRectEmpty(&frame)) frame = row;
      UnionRect(&frame, &frame, &row);
    }
    top += line->Height;
    room -= line->Height;
    ++view->RowsDrawn;
  }
  if (!IsRectEmpty(&frame)) FrameColour(view->Dc, frame, kOutlineCursorFrame);
  SelectObject(view->Dc, before);
  SetTextColor(view->Dc, colour);
  return kOutlineOk;
}

LONG OutlineScroll(OutlineView* view, LONG delta) {
  if (view == nullptr) return kOutlineNoView;
  long long top = static_cast<long long>(view->TopLine) + delta;
  if (top < 0) top = 0;
  if (top > view->LastTopLine) top = view->LastTopLine;
  if (top == view->TopLine) return kOutlineUnchanged;
  view->TopLine = static_cast<WORD>(top);
  return OutlineDraw(view, TRUE);
}
