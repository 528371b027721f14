// The search match drawn again in blue on yellow over the normal drawing, only on the lines it
// touches and only its own characters.
#include "view/article_rows.h"
#include "view/drawing_services.h"

namespace {

// A run that can't be widened or measured yields a zero size.
SIZE RunExtent(HDC dc, const BYTE* text, int count) {
  SIZE size{0, 0};
  int n = 0;
  const WCHAR* wide = WidenText(text, count, &n);
  if (wide != nullptr && !GetTextExtentExPointW(dc, wide, n, 0, nullptr, nullptr, &size))
    size = SIZE{0, 0};
  return size;
}

// The part of the run of `n` characters at stream offset `start` (drawn at x) that lies in the
// highlight range.
void HighlightRun(const ArticleView* view, int start, int n, int x, int top) {
  int shift = 0;
  int f = view->HighlightStart - start;
  if (f >= 0) {
    n -= f;
    if (n < 0) return;
    shift = RunExtent(view->Dc, view->Stream + start, f).cx;
    start += f;
  }
  int until_end = view->HighlightEnd - start;
  if (until_end < n) n = until_end;
  if (n < 1) return;
  SIZE size = RunExtent(view->Dc, view->Stream + start, n);
  DrawRunInColours(view->Dc, view->Stream + start, n, x + shift, top, size.cx, size.cy,
                   kArticleHighlightText, kArticleHighlightBack);
}

void HighlightLine(const ArticleView* view, const ArticleLine& line, int top) {
  int start = line.TextOffset;
  if (line.LabelWidth != 0) {
    const BYTE* label = view->Stream + start;
    int label_count = 0;
    while (label[label_count] != 0 && label[label_count] != ' ') ++label_count;
    HighlightRun(view, start, label_count, line.X - line.LabelWidth, top);
    start += ArticleLabelSkip(label);
  }
  HighlightRun(view, start, line.Length, line.X, top);
}

// Calls `visit` (line, row top) for each line on screen that the highlight range touches, from
// the top row down to the last row that fits completely.
template <typename Visit>
void ForEachHighlightedLine(ArticleView* view, Visit visit) {
  ArticleFirstRow first = ArticleFindFirstRow(view);
  int top = first.Top;
  int room = first.Room;
  for (const ArticleLine* line = &view->LineTable[first.Line]; line->Style != 0; ++line) {
    if (line->Height > room) break;
    if (!StyleIsRule(line->Style) && view->HighlightEnd >= line->TextOffset &&
        view->HighlightStart <= ArticleLineEnd(view, *line))
      visit(*line, top);
    top += line->Height;
    room -= line->Height;
    if (line->Style & kStyleBlankRow) {
      top += line->Height;
      room -= line->Height;
    }
  }
}

}  // namespace

LONG ArticleDrawHighlight(ArticleView* view) {
  if (view == nullptr || view->Stream == nullptr || view->LineTable == nullptr)
    return kArticleNoView;
  const ArticleLine& first = view->LineTable[ArticleFindFirstRow(view).Line];
  unsigned style = (first.Style == 0 || StyleIsRule(first.Style)) ? 1 : first.Style;
  HFONT before = SelectStyleFont(view, style);
  ForEachHighlightedLine(view, [&](const ArticleLine& line, int top) {
    if ((line.Style ^ style) & kStyleFontKeyMask) {
      SelectStyleFont(view, line.Style);
      style = line.Style;
    }
    HighlightLine(view, line, top);
  });
  SelectObject(view->Dc, before);
  return kArticleOk;
}

BOOL ArticleHighlightRows(ArticleView* view, LONG* top, LONG* bottom) {
  if (view == nullptr || view->Stream == nullptr || view->LineTable == nullptr) return FALSE;
  if (view->HighlightStart == 0 && view->HighlightEnd == 0) return FALSE;
  BOOL any = FALSE;
  ForEachHighlightedLine(view, [&](const ArticleLine& line, int row) {
    if (!any) *top = row;
    *bottom = row + line.Height;
    any = TRUE;
  });
  return any;
}
