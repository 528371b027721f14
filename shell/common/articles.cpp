// The current article, its loading into the view, and drawing. The collection wraps around:
// after the last article comes the first.
#include "shell/common/articles.h"

#include "content/content_container.h"
#include "content/content_store.h"
#include "shell/common/app_state.h"
#include "shell/common/shell_hooks.h"
#include "view/article_view.h"
#include "view/view_scroll_bar.h"

void SetCurrentArticle(ArticleNumber n) {
  if (n == 0) {
    // A stored article the collection does not have counts as none, so the reader still
    // starts, at article 1.
    if (App.Lesson != 0 && App.Lesson <= kArticleCount) return;
    App.Lesson = 0;
    n = 1;
  }
  if (n == App.Lesson) return;
  App.Lesson = n;
  App.LastPosition = 0;
}

int GoToArticle(HWND window, ArticleNumber n) {
  const ArticleNumber previous = App.Lesson;
  SetCurrentArticle(n);
  BYTE* stream = LoadContent(App.Lesson, nullptr);
  if (!stream) {
    App.Lesson = previous;
    return kGoToNotShown;
  }
  if (ArticleLayout(App.View, stream, TRUE) != ArticleOk) {
    // The view did not take the stream (no view, refused or out of memory): it still shows the
    // article before, so that article stays current.
    ReleaseContent(stream);
    App.Lesson = previous;
    return kGoToNotShown;
  }
  App.View->TopLine = 0;
  RedrawView(window, RedrawAll);
  SetBookmarkCheck();
  return kGoToShown;
}

void StepArticle(HWND window, int direction) {
  int n = App.Lesson + direction;
  if (n > kArticleCount) n = 1;
  if (n < 1) n = kArticleCount;
  GoToArticle(window, static_cast<ArticleNumber>(n));
}

void PaintView(HDC dc, HWND window, unsigned flags) {
  PAINTSTRUCT paint{};
  if (!dc) BeginPaint(window, &paint);
  if ((flags & RedrawArticle) && App.View) ArticleDraw(App.View, (flags & RedrawErase) != 0);
  if (!dc) EndPaint(window, &paint);
}

void RedrawView(HWND window, unsigned flags) {
  if (!window) window = App.MainWindow;
  HDC dc = GetDC(window);
  PaintView(dc, window, flags);
  ReleaseDC(window, dc);
  UpdateScrollBar(window);
}

void UpdateScrollBar(HWND window) {
  // Every move and scroll ends here: the desktop caption follows the place too.
  if (g_shell_hooks.ShowPlace) g_shell_hooks.ShowPlace();
  if (!(App.Flags & FlagScrollBar) || !App.View) return;
  ShowViewRows(window, App.View);
}
