// Creation and destruction of an article view. The view, its line table and its font cache
// entries come from the device layer's heap, so tests can make any of these allocations fail.
#include <cstring>

#include "view/article_view.h"
#include "view/view_frame.h"

ArticleView* ArticleCreate(HDC dc, const RECT* rect, const FontSpec* font, WORD capacity) {
  if (dc == nullptr) return nullptr;
  auto* view =
      static_cast<ArticleView*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(ArticleView)));
  if (view == nullptr) return nullptr;
  std::memset(view, 0, sizeof(ArticleView));
  view->Dc = dc;
  ViewSetFrame(view, rect, font);
  ViewStartLineTable(view, capacity,
                     [](size_t bytes) { return HeapAlloc(GetProcessHeap(), 0, bytes); });
  return view;
}

LONG ArticleDestroy(ArticleView* view) {
  if (view == nullptr) return kArticleNoView;
  if (view->Stream != nullptr) HeapFree(GetProcessHeap(), 0, view->Stream);
  if (view->LineTable != nullptr) HeapFree(GetProcessHeap(), 0, view->LineTable);
  ReleaseFontCache(&view->Fonts);
  HeapFree(GetProcessHeap(), 0, view);
  return kArticleOk;
}
