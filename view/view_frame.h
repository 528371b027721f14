// The start both views (the article view and the outline) share: the font and the rectangle
// they are made with, and the empty line table they may start with and grow. Each view takes its
// memory from its own allocator, so the table's comes in as a function.
#pragma once

#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/win32.h"
#include "view/font_spec.h"

// Copies `font` (its name always terminated) and `rect` (as X, Y, Width, Height) into `view`;
// a null argument leaves its fields as they are.
template <typename View>
void ViewSetFrame(View* view, const RECT* rect, const FontSpec* font) {
  if (font != nullptr) {
    view->Font = *font;
    view->Font.FontName[kFontNameUnits - 1] = 0;
  }
  if (rect != nullptr) {
    view->X = rect->left;
    view->Y = rect->top;
    view->Width = rect->right - rect->left;
    view->Height = rect->bottom - rect->top;
  }
}

// Gives `view` an empty line table with room for `capacity` lines and the end mark, from
// `allocate(bytes)`. Without one (no capacity, or no memory) the first layout allocates it.
template <typename View, typename Allocate>
void ViewStartLineTable(View* view, WORD capacity, Allocate allocate) {
  using Line = std::remove_pointer_t<decltype(view->LineTable)>;
  if (capacity == 0) return;
  auto* table = static_cast<Line*>(allocate((size_t(capacity) + 1) * sizeof(Line)));
  if (table == nullptr) return;
  std::memset(&table[0], 0, sizeof(Line));
  view->LineTable = table;
  view->Capacity = capacity;
}

// Grows `view`'s table by `step` records to make room for line `line` (== Capacity), the lines
// it has copied over and the old block given to `release`. The count of lines is 16-bit, so the
// table never grows past it. On failure the spare record at `line` ends the table there.
template <typename View, typename Allocate, typename Release>
bool ViewGrowLineTable(View* view, size_t line, WORD step, Allocate allocate, Release release) {
  using Line = std::remove_pointer_t<decltype(view->LineTable)>;
  Line* table = nullptr;
  if (view->Capacity <= 0xFFFF - step)
    table = static_cast<Line*>(allocate((size_t(view->Capacity) + step + 1) * sizeof(Line)));
  if (table == nullptr) {
    view->LineTable[line] = Line{};
    return false;
  }
  std::memcpy(table, view->LineTable, size_t(view->Capacity) * sizeof(Line));
  release(view->LineTable);
  view->LineTable = table;
  view->Capacity = static_cast<WORD>(view->Capacity + step);
  return true;
}
