// Where the article view sits in the main window, and the device context it draws on.
#include "shell/view_geometry.h"

#include "content/content_store.h"
#include "shell/common/app_state.h"
#include "shell/common/articles.h"
#include "view/article_view.h"

namespace {

constexpr WORD kLineTableCapacity = 100;

// Held from CreateView until WM_DESTROY, also when no view could be made on it.
HDC g_view_dc;

}  // namespace

void CreateView(HWND window) {
  g_view_dc = GetDC(window);
  RECT r{};
  GetClientRect(window, &r);
  if (g_app.MenuBarOnBottom) {
    r.bottom -= g_app.MenuBarHeight;
  } else {
    r.top += g_app.MenuBarHeight;
  }
  LONG g = g_app.SurroundingGutter;
  if (r.bottom - r.top > 2 * g) {
    r.top += g;
    r.bottom -= g;
  }
  if (r.right - r.left > 2 * g) {
    r.left += g;
    r.right -= g;
  }
  g_app.View = ArticleCreate(g_view_dc, &r, &g_app.FontSpec, kLineTableCapacity);
  if (!g_app.View) return;

  BYTE* stream = LoadContent(g_app.Lesson, nullptr);
  if (!stream) {
    MessageBoxW(window, u"Resource not found", u"Error", MB_ICONEXCLAMATION);
    return;
  }
  if (ArticleLayout(g_app.View, stream, FALSE) != kArticleOk) {
    ReleaseContent(stream);  // not taken by the view
  }
  // A stored position beyond the end of the article is brought back when the view draws.
  g_app.View->TopLine = g_app.LastPosition;
  UpdateScrollBar(window);
}

void ResizeView(HWND window, LONG w, LONG h) {
  LONG g = g_app.SurroundingGutter;
  if (w > 2 * g) w -= 2 * g;
  if (h > 2 * g) h -= 2 * g;
  ArticleView* view = g_app.View;
  if (!view) return;
  LONG width = w;
  LONG height = h - g_app.MenuBarHeight;
  if (width == view->Width && height == view->Height) return;
  ArticleResize(view, width, height);
  UpdateScrollBar(window);
}

void ReleaseViewDc(HWND window) {
  if (!g_view_dc) return;
  ReleaseDC(window, g_view_dc);
  g_view_dc = nullptr;
}
