// Moving the top row. A move down is cut back to LastTopLine only when it would pass RowCount,
// so one move from above LastTopLine may leave the lower part of the view empty; after that
// further moves down do nothing until the view has moved up again.
#include "view/article_view.h"

LONG ArticleScroll(ArticleView* view, LONG delta, BOOL redraw, BOOL clamp) {
  if (view == nullptr) return kArticleNoView;
  long long t = static_cast<long long>(view->TopLine) + delta;
  if (t < 0) {
    t = 0;
  } else if (clamp || t > view->RowCount) {
    if (t >= view->TopLine && view->TopLine >= view->LastTopLine) return kArticleNotMoved;
    if (t > view->RowCount) t = view->LastTopLine;
  }
  if (redraw && t == view->TopLine) return kArticleNotMoved;
  bool changed = t != view->TopLine;
  view->TopLine = static_cast<WORD>(t);
  if (changed) view->PlaceKept = FALSE;  // the user chose a new place
  if (redraw) return ArticleDraw(view, TRUE);
  return changed ? kArticleMoved : kArticleNotMoved;
}
