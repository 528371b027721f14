// Drawing the laid-out lines from the top row down to the last row that fits completely.
// The cost follows the screen: one walk over the line records to the top row, then only the
// rows shown. Nothing is allocated here once the article has been laid out.
#include "view/article_rows.h"
#include "view/drawing_services.h"

namespace {

// The style whose font the first row is drawn with. A rule, or the end of the table when
// TopLine is RowCount, draws no text: it takes style 1, whose font every layout has made.
unsigned FirstStyle(const ArticleLine& line) {
  return (line.Style == 0 || StyleIsRule(line.Style)) ? 1 : line.Style;
}

void DrawRule(HDC dc, const ArticleLine& line, int top) {
  HGDIOBJ brush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  int middle = top + line.Height / 2;
  Rectangle(dc, line.X, middle, line.X + line.Width, middle + 1);
  SelectObject(dc, brush);
}

void DrawTextLine(const ArticleView* view, const ArticleLine& line, int top) {
  const BYTE* text = view->Stream + line.TextOffset;
  if (line.LabelWidth != 0) {
    // Only the label characters that fit its area are drawn, so the text at X stays clear.
    int label_count = 0;
    while (text[label_count] != 0 && text[label_count] != ' ') ++label_count;
    int label_width = line.LabelWidth;
    MeasureFit(view->Dc, text, &label_width, &label_count);
    DrawRun(view->Dc, text, label_count, line.X - line.LabelWidth, top, label_width, line.Height);
    text += ArticleLabelSkip(text);
  }
  DrawRun(view->Dc, text, line.Length, line.X, top, line.Width, line.Height);
}

}  // namespace

LONG ArticleDraw(ArticleView* view, BOOL erase) {
  if (view == nullptr || view->Stream == nullptr || view->LineTable == nullptr)
    return kArticleNoView;
  view->RowsDrawn = 0;
  ArticleFirstRow first = ArticleFindFirstRow(view);
  const ArticleLine* line = &view->LineTable[first.Line];
  unsigned style = FirstStyle(*line);
  COLORREF colour = GetTextColor(view->Dc);
  HFONT before = SelectStyleFont(view, style | kStyleSetsColour);
  if (erase) FillBox(view->Dc, view->X, view->Y, view->Width, view->Height, WHITE_BRUSH);

  int top = first.Top;
  int room = first.Room;
  for (; line->Style != 0; ++line) {
    if (line->Height > room) break;  // a row that does not fit completely is not drawn
    if (StyleIsRule(line->Style)) {
      DrawRule(view->Dc, *line, top);
    } else {
      if ((line->Style ^ style) & kStyleFontKeyMask) {
        SelectStyleFont(view, line->Style | kStyleSetsColour);
        style = line->Style;
      }
      DrawTextLine(view, *line, top);
    }
    top += line->Height;
    room -= line->Height;
    ++view->RowsDrawn;
    if (line->Style & kStyleBlankRow) {
      // The blank row counts even when it lies partly or wholly below the view.
      top += line->Height;
      room -= line->Height;
      ++view->RowsDrawn;
    }
  }
  SelectObject(view->Dc, before);
  SetTextColor(view->Dc, colour);
  if (view->HighlightStart != 0 || view->HighlightEnd != 0) return ArticleDrawHighlight(view);
  return kArticleOk;
}
