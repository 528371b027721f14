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
    if (g_app.Lesson != 0 && g_app.Lesson <= kArticleCount) return;
    g_app.Lesson = 0;
    n = 1;
  }
  if (n == g_app.Lesson) return;
  g_app.Lesson = n;
  g_app.LastPosition = 0;
}

int LoadArticle(ArticleNumber n) {
  const ArticleNumber previous = g_app.Lesson;
  SetCurrentArticle(n);
  BYTE* stream = LoadContent(g_app.Lesson, nullptr);
  if (!stream) {
    g_app.Lesson = previous;
    return kGoToNotShown;
  }
  if (ArticleLayout(g_app.View, stream, TRUE) != kArticleOk) {
    // The view did not take the stream (no view, refused or out of memory): it still shows the
    // article before, so that article stays current.
    ReleaseContent(stream);
    g_app.Lesson = previous;
    return kGoToNotShown;
  }
  g_app.View->TopLine = 0;
  SetBookmarkCheck();
  return kGoToShown;
}

int GoToArticle(HWND window, ArticleNumber n) {
  if (LoadArticle(n) != kGoToShown) return kGoToNotShown;
  RedrawView(window, kRedrawAll);
  return kGoToShown;
}

ArticleNumber SteppedArticle(int direction) {
  int n = g_app.Lesson + direction;
  if (n > kArticleCount) n = 1;
  if (n < 1) n = kArticleCount;
  return static_cast<ArticleNumber>(n);
}

void StepArticle(HWND window, int direction) {
  GoToArticle(window, SteppedArticle(direction));
}

void PaintView(HDC dc, HWND window, unsigned flags) {
  PAINTSTRUCT paint{};
  if (!dc) BeginPaint(window, &paint);
  if ((flags & kRedrawArticle) && g_app.View) ArticleDraw(g_app.View, (flags & kRedrawErase) != 0);
  if (!dc) EndPaint(window, &paint);
}

void RedrawView(HWND window, unsigned flags) {
  if (!window) window = g_app.MainWindow;
  HDC dc = GetDC(window);
  PaintView(dc, window, flags);
  ReleaseDC(window, dc);
  UpdateScrollBar(window);
}

void UpdateScrollBar(HWND window) {
  // Every move and scroll ends here: the desktop caption follows the place too.
  if (g_shell_hooks.ShowPlace) g_shell_hooks.ShowPlace();
  if (!(g_app.Flags & kFlagScrollBar) || !g_app.View) return;
  ShowViewRows(window, g_app.View);
}
