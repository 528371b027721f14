// Creation, destruction and resizing of an outline view. The view and its line table come from
// AllocateOrQuit, so running out of memory ends the program in an orderly way.
#include <cstring>

#include "index/outline_view.h"
#include "shell/allocate.h"

OutlineView* OutlineCreate(HDC dc, const RECT* rect, const FontSpec* font, WORD capacity) {
  if (dc == nullptr) return nullptr;
  auto* view = static_cast<OutlineView*>(AllocateOrQuit(sizeof(OutlineView)));
  if (view == nullptr) return nullptr;
  std::memset(view, 0, sizeof(OutlineView));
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
    auto* table =
        static_cast<OutlineLine*>(AllocateOrQuit((size_t(capacity) + 1) * sizeof(OutlineLine)));
    if (table != nullptr) {
      std::memset(&table[0], 0, sizeof(OutlineLine));
      view->LineTable = table;
      view->Capacity = capacity;
    }
  }
  return view;
}

void OutlineDestroy(OutlineView* view) {
  if (view == nullptr) return;
  FreeBlock(view->Stream);
  FreeBlock(view->LineTable);
  ReleaseFontCache(&view->Fonts);
  FreeBlock(view);
}

LONG OutlineResize(OutlineView* view, LONG width, LONG height) {
  if (view == nullptr) return OutlineNoView;
  view->Width = width;
  view->Height = height;
  return OutlineLayout(view, view->Stream);
}
