// The view's row arithmetic: the last full screen, the row of a stream offset, the first row
// to draw, and a new size laid out again.
#include <cstdint>

#include "view/article_rows.h"

int ArticleLabelSkip(const BYTE* text) {
  int i = 0;
  while (text[i] != 0 && text[i] != ' ') ++i;
  while (text[i] == ' ') ++i;
  return i;
}

int ArticleLineEnd(const ArticleView* view, const ArticleLine& line) {
  int end = line.TextOffset + line.Length;
  // A labelled first line counts from its label, but its Length counts only what follows the
  // label and its spaces; it is taken to cover its whole text, so that a match in its last
  // words is found on it and highlighted there.
  if (line.LabelWidth != 0 && view->Stream != nullptr)
    end += ArticleLabelSkip(view->Stream + line.TextOffset);
  return end;
}

void ArticleLastTop(ArticleView* view) {
  if (view == nullptr || view->LineTable == nullptr || view->RowCount == 0 || view->LineCount == 0)
    return;
  int16_t room = static_cast<int16_t>(view->Height);
  int fitting = 0;
  for (int i = view->LineCount - 1; i >= 0; --i) {
    const ArticleLine& line = view->LineTable[i];
    if (line.Height > room) break;
    room = static_cast<int16_t>(room - line.Height);
    ++fitting;
    if (line.Style & kStyleBlankRow) {
      room = static_cast<int16_t>(room - line.Height);
      ++fitting;
    }
  }
  if (room < 0) --fitting;  // the last blank row counted did not fit
  view->LastTopLine = static_cast<WORD>(view->RowCount - fitting);
}

LONG ArticleFindOffset(ArticleView* view, WORD offset) {
  if (view == nullptr) return kArticleNoView;
  if (view->LineTable == nullptr) return kArticleOffsetMissing;
  int rows = 0;
  for (const ArticleLine* line = view->LineTable; line->Style != 0; ++line) {
    if (line->TextOffset <= offset && offset <= ArticleLineEnd(view, *line)) {
      view->TopLine = static_cast<WORD>(rows < view->LastTopLine ? rows : view->LastTopLine);
      view->PlaceKept = FALSE;  // a jump chooses the place
      return kArticleOffsetShown;
    }
    rows += (line->Style & kStyleBlankRow) ? 2 : 1;
  }
  return kArticleOffsetMissing;
}

LONG ArticleResize(ArticleView* view, LONG width, LONG height) {
  if (view == nullptr) return kArticleNoView;
  if (width <= 0 || height <= 0) return kArticleBadSize;
  view->Width = width;
  view->Height = height;
  return ArticleRelayout(view);
}

BOOL ArticleTopOffset(ArticleView* view, WORD* offset) {
  if (view == nullptr || view->Stream == nullptr) return FALSE;
  if (view->PlaceKept && view->TopLine == view->PlaceRow) {
    // Not moved since the last new layout: its place, not the row a clamp may have made of it.
    *offset = view->PlaceOffset;
    return TRUE;
  }
  if (view->LineTable == nullptr || view->LineCount == 0) return FALSE;
  // The first line drawn (the one under a blank top row); with nothing shown, the last line.
  WORD first = ArticleFindFirstRow(view).Line;
  if (view->LineTable[first].Style == 0) first = static_cast<WORD>(view->LineCount - 1);
  *offset = view->LineTable[first].TextOffset;
  return TRUE;
}

void ArticleShowOffset(ArticleView* view, WORD offset) {
  if (view == nullptr || view->LineTable == nullptr) return;
  // Lines run in stream order, so the line holding the offset is the last one starting at or
  // before it.
  int rows = 0, top = 0;
  for (const ArticleLine* line = view->LineTable; line->Style != 0; ++line) {
    if (line->TextOffset > offset) break;
    top = rows;
    rows += (line->Style & kStyleBlankRow) ? 2 : 1;
  }
  view->TopLine = static_cast<WORD>(top < view->LastTopLine ? top : view->LastTopLine);
  view->PlaceOffset = offset;
  view->PlaceRow = view->TopLine;
  view->PlaceKept = TRUE;
}

LONG ArticleRelayout(ArticleView* view) {
  WORD offset = 0;
  bool known = ArticleTopOffset(view, &offset) != FALSE;
  LONG result = ArticleLayout(view, view->Stream, FALSE);
  if (result != kArticleOk || !known) return result;
  ArticleShowOffset(view, offset);
  return result;
}

ArticleFirstRow ArticleFindFirstRow(ArticleView* view) {
  if (view->TopLine > view->RowCount) view->TopLine = view->LastTopLine;
  const ArticleLine* table = view->LineTable;
  int count = 0;
  WORD i = 0;
  while (table[i].Style != 0 && count < view->TopLine) {
    count += (table[i].Style & kStyleBlankRow) ? 2 : 1;
    ++i;
  }
  if (count > view->TopLine) {
    int h = table[i - 1].Height;
    return ArticleFirstRow{i, view->Y + h, view->Height - h};
  }
  return ArticleFirstRow{i, view->Y, view->Height};
}
