// Measuring and drawing runs of 8-bit text, and filling boxes, for the custom-drawn views.
#include "view/drawing_services.h"

namespace {
constexpr UINT RunFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;  // 0x825
}

BOOL MeasureFit(HDC dc, const BYTE* text, int* width, int* count) {
  int offered = 0;
  const WCHAR* wide = WidenText(text, *count, &offered);
  if (wide == nullptr) {
    *count = 0;
    *width = 0;
    return FALSE;
  }
  // A NUL ends the text early: never measure units that were not widened now.
  int fit = 0;
  SIZE size{0, 0};
  if (!GetTextExtentExPointW(dc, wide, offered, *width, &fit, nullptr, &size)) fit = 0;
  if (fit < 0) fit = 0;
  if (fit > offered) fit = offered;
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
  DrawTextW(dc, wide, n, &cell, RunFormat);
}

void DrawRunInColours(HDC dc, const BYTE* text, int count, int x, int y, int w, int h,
                      COLORREF textColour, COLORREF backColour) {
  COLORREF oldText = SetTextColor(dc, textColour);
  COLORREF oldBack = SetBkColor(dc, backColour);
  DrawRun(dc, text, count, x, y, w, h);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
}

void FillBox(HDC dc, int x, int y, int w, int h, int stockObject) {
  RECT box{x, y, x + w, y + h};
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(stockObject)));
}
