// Measuring and drawing runs of 8-bit text, and filling boxes, for the custom-drawn views.
#include "view/drawing_services.h"

namespace {
constexpr UINT kRunFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;  // 0x825
constexpr int kFirstPrefix = 128;  // characters: more than a line of the narrowest view holds
}  // namespace

BOOL MeasureFit(HDC dc, const BYTE* text, int* width, int* count) {
  // Only the characters up to the first one that does not fit decide the count, and more text
  // never fits more of its start, so the text is offered in growing prefixes until one does
  // not fit whole: measuring a line of a long paragraph costs by the line, not by the rest of
  // the paragraph. A NUL ends the text early; units not widened now are never measured.
  int total = *count > 0 ? *count : 0;
  int offered = total < kFirstPrefix ? total : kFirstPrefix;
  int fit = 0, widened = 0;
  const WCHAR* wide = nullptr;
  SIZE size{0, 0};
  for (;;) {
    wide = WidenText(text, offered, &widened);
    if (wide == nullptr) {
      *count = 0;
      *width = 0;
      return FALSE;
    }
    fit = 0;
    if (!GetTextExtentExPointW(dc, wide, widened, *width, &fit, nullptr, &size)) fit = 0;
    if (fit < 0) fit = 0;
    if (fit > widened) fit = widened;
    if (fit < widened || widened < offered || offered == total) break;
    offered = offered > total / 2 ? total : offered * 2;
  }
  // The size reported covers every character passed, so the ones that fit are measured alone.
  size = SIZE{0, 0};
  int ignored = 0;
  if (!GetTextExtentExPointW(dc, wide, fit, *width, &ignored, nullptr, &size)) size.cx = 0;
  *count = fit;
  *width = size.cx;
  return TRUE;
}

void DrawRun(HDC dc, const BYTE* text, int count, int x, int y, int w, int h) {
  int n = 0;
  const WCHAR* wide = WidenText(text, count, &n);
  if (wide == nullptr) return;
  RECT cell{x, y, x + w, y + h};
  DrawTextW(dc, wide, n, &cell, kRunFormat);
}

void DrawRunInColours(HDC dc, const BYTE* text, int count, int x, int y, int w, int h,
                      COLORREF text_colour, COLORREF back_colour) {
  COLORREF old_text = SetTextColor(dc, text_colour);
  COLORREF old_back = SetBkColor(dc, back_colour);
  DrawRun(dc, text, count, x, y, w, h);
  SetTextColor(dc, old_text);
  SetBkColor(dc, old_back);
}

void FillBox(HDC dc, int x, int y, int w, int h, int stock_object) {
  RECT box{x, y, x + w, y + h};
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(stock_object)));
}
