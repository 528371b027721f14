// Widening 8-bit content text to UTF-16 for the device layer's text calls. One process-wide
// buffer serves every view on the single GUI thread; it only grows, so once a layout has
// measured an article's longest paragraph, drawing and scrolling that article allocate nothing.
#include <cstring>

#include "view/drawing_services.h"

namespace {

struct ConversionBufferRecord {
  WCHAR* Units;
  int Capacity;  // units usable before the zero; the block holds one more
};

ConversionBufferRecord ConversionBuffer{};

int WidenInto(WCHAR* out, const BYTE* text, int count) {
  int i = 0;
  for (; i < count && text[i] != 0; ++i) out[i] = static_cast<WCHAR>(text[i]);
  out[i] = 0;
  return i;
}

}  // namespace

const WCHAR* WidenText(const BYTE* text, int count, int* widened) {
  if (count < 0) count = 0;
  if (ConversionBuffer.Units == nullptr || ConversionBuffer.Capacity < count) {
    // The new block comes first, so that a failure leaves the old buffer usable.
    auto* block =
        static_cast<WCHAR*>(HeapAlloc(GetProcessHeap(), 0, (size_t(count) + 1) * sizeof(WCHAR)));
    if (block == nullptr) {
      if (widened != nullptr) *widened = 0;
      return nullptr;
    }
    if (ConversionBuffer.Units != nullptr) HeapFree(GetProcessHeap(), 0, ConversionBuffer.Units);
    ConversionBuffer.Units = block;
    ConversionBuffer.Capacity = count;
  }
  int n = WidenInto(ConversionBuffer.Units, text, count);
  if (widened != nullptr) *widened = n;
  return ConversionBuffer.Units;
}

WCHAR* WidenTextFresh(const BYTE* text, int count) {
  if (count < 0) count = 0;
  auto* block =
      static_cast<WCHAR*>(HeapAlloc(GetProcessHeap(), 0, (size_t(count) + 1) * sizeof(WCHAR)));
  if (block != nullptr) WidenInto(block, text, count);
  return block;
}
