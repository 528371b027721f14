// Creation and destruction of an article view. The view, its line table and its font cache
// entries come from the device layer's heap, so tests can make any of these allocations fail.
#include <cstring>

#include "view/article_view.h"

ArticleView* ArticleCreate(HDC dc, const RECT* rect, const FontSpec* font, WORD capacity) {
  if (dc == nullptr) return nullptr;
  auto* view =
      static_cast<ArticleView*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(ArticleView)));
  if (view == nullptr) return nullptr;
  std::memset(view, 0, sizeof(ArticleView));
  view->Dc = dc;
  if (font != nullptr) {
    view->Font = *font;
    view->Font.FontName[FontNameUnits - 1] = 0;
  }
  if (rect != nullptr) {
    view->X = rect->left;
    view->Y = rect->top;
    view->Width = rect->right - rect->left;
    view->Height = rect->bottom - rect->top;
  }
  if (capacity != 0) {
    // Without a table the first layout allocates one.
    auto* table = static_cast<ArticleLine*>(
        HeapAlloc(GetProcessHeap(), 0, (size_t(capacity) + 1) * sizeof(ArticleLine)));
    if (table != nullptr) {
      std::memset(&table[0], 0, sizeof(ArticleLine));
      view->LineTable = table;
      view->Capacity = capacity;
    }
  }
  return view;
}

LONG ArticleDestroy(ArticleView* view) {
  if (view == nullptr) return ArticleNoView;
  if (view->Stream != nullptr) HeapFree(GetProcessHeap(), 0, view->Stream);
  if (view->LineTable != nullptr) HeapFree(GetProcessHeap(), 0, view->LineTable);
  ReleaseFontCache(&view->Fonts);
  HeapFree(GetProcessHeap(), 0, view);
  return ArticleOk;
}
