// Row arithmetic shared by the view's layout, drawing and highlight code; not for other folders.
#pragma once

#include "view/article_view.h"

// Where drawing starts: the first line drawn, the row top and the room left below it.
struct ArticleFirstRow {
  WORD Line;
  int Top;
  int Room;
};

// Brings TopLine back into range (LastTopLine when it lies beyond RowCount) and finds the line
// of the top row. When TopLine is a blank row, that row is the top one and takes room.
ArticleFirstRow ArticleFindFirstRow(ArticleView* view);

// The characters that follow a hanging label and its spaces, counted from the line start.
int ArticleLabelSkip(const BYTE* text);

// The stream offset just past what a line shows. On the first line of a labelled paragraph
// that is past the label, its spaces and the Length characters after them.
int ArticleLineEnd(const ArticleView* view, const ArticleLine& line);

// Lays the view's own stream out again (for a new size or font) and keeps the reading place:
// the top row becomes the row of the line that now holds the character that was first on the
// top line (the kept place's, while TopLine is the row the last new layout gave), or
// LastTopLine when that is smaller. The layout's result; on a failed layout TopLine stays.
LONG ArticleRelayout(ArticleView* view);
