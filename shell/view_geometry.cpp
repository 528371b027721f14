// Where the article view sits in the main window, and the device context it draws on.
#include "shell/view_geometry.h"

#include "content/content_store.h"
#include "shell/common/app_state.h"
#include "shell/common/articles.h"
#include "view/article_view.h"

namespace {

constexpr WORD LineTableCapacity = 100;

// Held from CreateView until WM_DESTROY, also when no view could be made on it.
HDC ViewDc;

}  // namespace

void CreateView(HWND window) {
  ViewDc = GetDC(window);
  RECT r{};
  GetClientRect(window, &r);
  if (App.MenuBarOnBottom) {
    r.bottom -= App.MenuBarHeight;
  } else {
    r.top += App.MenuBarHeight;
  }
  LONG g = App.SurroundingGutter;
  if (r.bottom - r.top > 2 * g) {
    r.top += g;
    r.bottom -= g;
  }
  if (r.right - r.left > 2 * g) {
    r.left += g;
    r.right -= g;
  }
  App.View = ArticleCreate(ViewDc, &r, &App.FontSpec, LineTableCapacity);
  if (!App.View) return;

  BYTE* stream = LoadContent(App.Lesson, nullptr);
  if (!stream) {
    MessageBoxW(window, u"Resource not found", u"Error", MB_ICONEXCLAMATION);
    return;
  }
  if (ArticleLayout(App.View, stream, FALSE) != ArticleOk) {
    ReleaseContent(stream);  // not taken by the view
  }
  // A stored position beyond the end of the article is brought back when the view draws.
  App.View->TopLine = App.LastPosition;
  UpdateScrollBar(window);
}

void ResizeView(HWND window, LONG w, LONG h) {
  LONG g = App.SurroundingGutter;
  if (w > 2 * g) w -= 2 * g;
  if (h > 2 * g) h -= 2 * g;
  ArticleView* view = App.View;
  if (!view) return;
  LONG width = w;
  LONG height = h - App.MenuBarHeight;
  if (width == view->Width && height == view->Height) return;
  ArticleResize(view, width, height);
  UpdateScrollBar(window);
}

void ReleaseViewDc(HWND window) {
  if (!ViewDc) return;
  ReleaseDC(window, ViewDc);
  ViewDc = nullptr;
}
