// Creation, destruction and resizing of an outline view. The view and its line table come from
// AllocateOrQuit, so running out of memory ends the program in an orderly way.
#include <cstring>

#include "index/outline_view.h"
#include "shell/common/allocate.h"
#include "view/view_frame.h"

OutlineView* OutlineCreate(HDC dc, const RECT* rect, const FontSpec* font, WORD capacity) {
  if (dc == nullptr) return nullptr;
  auto* view = static_cast<OutlineView*>(AllocateOrQuit(sizeof(OutlineView)));
  if (view == nullptr) return nullptr;
  std::memset(view, 0, sizeof(OutlineView));
  view->Dc = dc;
  ViewSetFrame(view, rect, font);
  ViewStartLineTable(view, capacity, AllocateOrQuit);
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
  if (view == nullptr) return kOutlineNoView;
  view->Width = width;
  view->Height = height;
  return OutlineLayout(view, view->Stream);
}
