// Keys, the scroll bar and taps. Each moves TopLine through ArticleScroll (redraw and clamp on)
// and then brings the scroll bar up to date. v below is RowsDrawn, the rows the last drawing
// showed.
#include "shell/paging.h"

#include <algorithm>

#include "search/search.h"
#include "shell/common/app_state.h"
#include "shell/common/articles.h"
#include "shell/place_history.h"
#include "view/article_view.h"

namespace {

// A page is never less than one row: with no row drawn, or one row filling the view, a page
// less one row would not move or would move the wrong way.
LONG AtLeastARow(LONG rows) {
  return std::max<LONG>(rows, 1);
}

// Half a page when the 3-bit field under `mask` holds 2 or 4, else a page less one row.
LONG PageRows(DWORD mask, DWORD half, DWORD also_half) {
  LONG v = g_app.View->RowsDrawn;
  DWORD field = g_app.Flags & mask;
  return AtLeastARow((field == half || field == also_half) ? v / 2 : v - 1);
}

LONG KeyboardPage() {
  return PageRows(kFlagKeyPageMask, 0x200000, 0x400000);
}
LONG TapPageRows() {
  return PageRows(kFlagTapPageMask, 0x2000000, 0x4000000);
}

void ScrollRows(HWND window, LONG rows) {
  if (!g_app.View) return;
  ArticleScroll(g_app.View, rows, TRUE, TRUE);
  UpdateScrollBar(window);
}

// Space reads on: at the last screen of an article to the top of the next, and Shift+Space at
// the top back to the last screen of the one before (wrapping as Previous and Next do);
// elsewhere they page as Page Down and Page Up.
void ReadOn(HWND window, bool back) {
  ArticleView* view = g_app.View;
  if (!back && view->TopLine >= view->LastTopLine) {
    StepArticle(window, +1);
  } else if (back && view->TopLine == 0) {
    // The one before is drawn once, at its last screen (a collection of one stays at its top).
    const ArticleNumber before = g_app.Lesson;
    if (LoadArticle(SteppedArticle(-1)) != kGoToShown) return;
    if (g_app.Lesson != before) ArticleScroll(g_app.View, g_app.View->LastTopLine, FALSE, TRUE);
    RedrawView(window, kRedrawAll);
  } else {
    ScrollRows(window, back ? -KeyboardPage() : KeyboardPage());
  }
}

}  // namespace

bool ArticleKeyDown(HWND window, WPARAM key) {
  ArticleView* view = g_app.View;
  switch (key) {
    case VK_RETURN:
      // Search Again for the last search text; nothing while there is none.
      if (g_app.SearchString[0] != 0) NotedJump([window] { SearchNext(window); });
      return true;
    case VK_PRIOR:
      if (view) ScrollRows(window, -KeyboardPage());
      return true;
    case VK_NEXT:
      if (view) ScrollRows(window, KeyboardPage());
      return true;
    case VK_SPACE:
      if (view) ReadOn(window, GetKeyState(VK_SHIFT) < 0);
      return true;
    case VK_END:
      // To the last full screen from wherever the view is, also from below it after a Page
      // Down that ended on a part page.
      if (view) ScrollRows(window, LONG{view->LastTopLine} - LONG{view->TopLine});
      return true;
    case VK_HOME:
      if (view) ScrollRows(window, view->TopLine != 0 ? -LONG{view->TopLine} : -KeyboardPage());
      return true;
    case VK_LEFT:
      StepArticle(window, -1);
      return true;
    case VK_UP:
      ScrollRows(window, -1);
      return true;
    case VK_RIGHT:
      StepArticle(window, +1);
      return true;
    case VK_DOWN:
      ScrollRows(window, 1);
      return true;
    default:
      return false;
  }
}

void ArticleScrollBar(HWND window, WPARAM w_param, LPARAM l_param) {
  LONG rows = 0;
  if (ArticleView* view = g_app.View) {
    LONG v = view->RowsDrawn;
    LONG position = static_cast<SHORT>(HIWORD(w_param));
    switch (LOWORD(w_param)) {
      case SB_LINEUP:
        rows = -1;
        break;
      case SB_LINEDOWN:
        rows = 1;
        break;
      case SB_PAGEUP:
        rows = -AtLeastARow(v - 1);
        break;
      case SB_PAGEDOWN:
        rows = AtLeastARow(v - 1);
        break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK:
        rows = position - view->TopLine;
        break;
      case SB_TOP:
        rows = -LONG{view->TopLine};
        break;
      case SB_BOTTOM:
        rows = 1;
        break;
      default:
        rows = 0;
        break;
    }
  }
  if (rows != 0) ArticleScroll(g_app.View, rows, TRUE, TRUE);
  DefWindowProcW(window, WM_VSCROLL, w_param, l_param);
  if (rows != 0) UpdateScrollBar(window);
}

int TapPage(HWND window, int x, int y) {
  ArticleView* view = g_app.View;
  if (!view) return kTapNotPaged;
  LONG g = g_app.SurroundingGutter;
  if (x < view->X - g || x > view->X + view->Width + g) return kTapNotPaged;
  if (y < view->Y - g || y > view->Y + view->Height + g) return kTapNotPaged;
  if (!(g_app.Flags & kFlagTapPaging)) return kTapNotPaged;
  bool vertical = (g_app.Flags & kFlagTapAxisVertical) != 0;
  LONG coordinate = vertical ? y : x;
  LONG origin = vertical ? view->Y : view->X;
  LONG size = vertical ? view->Height : view->Width;
  LONG page = TapPageRows();
  ArticleScroll(view, coordinate < origin + size / 2 ? -page : page, TRUE, TRUE);
  UpdateScrollBar(window);
  return kTapPaged;
}
